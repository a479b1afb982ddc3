#pragma once

#include "document/Profile.h"
#include "platform/QtProfile.h"

#include <memory>
#include <string>

// The user's settings: the stored ones, or, when their file is far larger than any the program
// writes, settings kept in memory for this run: Qt would parse such a file whole at start-up (one
// of 117 MB took 28 s and 1.6 GB). The file is then left as it is and `problem` says why.
// `reportFailure` hears of the first save that fails.
std::unique_ptr<Profile> OpenUserProfile(std::string& problem, QtProfile::FailureReport reportFailure = {});

// The largest settings file read; the program's own stay within a few kilobytes.
inline constexpr long long kMaxSettingsFileBytes = 1024LL * 1024;
