#pragma once

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "platform/DownloadSettings.h"

// Runs --update and --source: downloads the sources (those of the settings for the systems asked,
// or the addresses given) and imports each into the stored data, as Update Orbits does: a source is
// taken whole or not at all. Writes a line per imported source on `out` and per failed one on `err`.
// Returns kExitDone, or kExitSourceFailed when a source gave no data.
int RunUpdate(const CommandLineOptions& options, const HeadlessServices& services,
              const DownloadSettings& settings);
