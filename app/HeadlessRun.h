#pragma once

#include "app/CommandLine.h"
#include "document/Clock.h"
#include "document/LocaleTexts.h"
#include "document/Profile.h"

#include <iosfwd>
#include <string>

// Exit statuses of the command line.
inline constexpr int kExitDone = 0;
inline constexpr int kExitUnusableOptions = 2;
inline constexpr int kExitUnusableAlmanac = 3;
inline constexpr int kExitUnwritableOutput = 4;
inline constexpr int kExitSourceFailed = 5; // --update or --source: a source gave no data
// The outputs were written, from the records of an almanac file that were sound or that came before
// the point where it could not be read further.
inline constexpr int kExitDamagedAlmanac = 6;

struct HeadlessServices {
    Profile& storedProfile; // read only: a headless run writes nothing but its output
    const LocaleTexts& locale;
    const Clock& clock;
    std::string dataFolder;
    std::ostream& out;
    std::ostream& err;
};

// Runs the prediction that the options describe and writes the outputs they ask for. Returns the
// exit status; every failure is reported on `err` in one line.
int RunHeadless(const CommandLineOptions& options, const HeadlessServices& services);
