#pragma once

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "platform/DownloadSettings.h"

// Runs --update and --source: downloads the sources (those of the settings for the systems asked,
// or the addresses given) and imports each into the stored data, as Update Orbits does. Writes a
// line per imported source on `out` and per failed one, or one that could not be read to its end, on
// `err`. Returns kExitDone; kExitSourceFailed when a source gave no data; else kExitDamagedAlmanac
// when one could not be read to its end.
int RunUpdate(const CommandLineOptions& options, const HeadlessServices& services,
              const DownloadSettings& settings);
