#pragma once

#include <algorithm>
#include <array>

// Every command id of the program: the document's, the views' and the frame's, as the menus,
// toolbar, accelerators and the Almanac view's page links know them.
enum CommandId : int {
    // The document's
    kIdEditSite = 32770,
    kIdEditEpoch = 32772,
    kIdEditCurrentTime = 32776,
    kIdOptionsSaveAsDefaults = 32780,
    kIdOptionsLoadDefaults = 32781,
    kIdEditTimeZone = 32783,
    kIdOptionsElevMin = 32785,
    kIdOptionsUseCurtain = 32786,
    kIdOptionsGdop = 32787,
    kIdOptionsPdop = 32788,
    kIdOptionsHdop = 32789,
    kIdEditSvs = 32790,
    kIdOptionsVdop = 32794,
    kIdOptionsTdop = 32795,
    kIdOptions2D = 32796,
    kIdOptions3D = 32797,
    kIdIncTime = 32801,
    kIdDecTime = 32802,
    kIdOptionsUtcAxis = 32804,
    kIdOptionsSystems = 32807,
    // The views'
    kIdViewSchedule = 32771,
    kIdViewAzimuth = 32773,
    kIdViewPolar = 32774,
    kIdViewGdop = 32775,
    kIdViewElevation = 32777,
    kIdViewAlmanac = 32791,
    kIdPageUp = 32792,
    kIdPageDown = 32793,
    kIdViewAtTime = 32798,
    kIdViewRange = 32799,
    kIdViewDoppler = 32800,
    kIdViewDays = 32806,
    kIdEditCopy = 57634,
    // The frame's and the application's
    kIdHelpGuide = 32779,
    kIdGetAlmanacs = 32803,
    kIdFindWindows = 32805,
    kIdUpdateOrbits = 32808,
    kIdOrbitSources = 32809,
    kIdFileOpen = 57601,
    kIdFilePrintSetup = 57606,
    kIdFilePrint = 57607,
    kIdFilePrintPreview = 57609,
    kIdFileMru1 = 57616, // and the three after it
    kIdWindowSplit = 57653,
    kIdWindowUnsplit = 57654,
    kIdAppAbout = 57664,
    kIdAppExit = 57665,
    kIdNextPane = 57680,
    kIdPrevPane = 57681,
    kIdViewToolbar = 59392,
    kIdViewStatusBar = 59393,
};

inline constexpr int kRecentFileCount = 4;

// clang-format off
inline constexpr auto kAllCommandIds = std::to_array<int>({
    kIdEditSite, kIdEditEpoch, kIdEditCurrentTime, kIdOptionsSaveAsDefaults, kIdOptionsLoadDefaults,
    kIdEditTimeZone, kIdOptionsElevMin, kIdOptionsUseCurtain, kIdOptionsGdop, kIdOptionsPdop, kIdOptionsHdop,
    kIdEditSvs, kIdOptionsVdop, kIdOptionsTdop, kIdOptions2D, kIdOptions3D, kIdIncTime, kIdDecTime,
    kIdOptionsUtcAxis, kIdOptionsSystems,
    kIdViewSchedule, kIdViewAzimuth, kIdViewPolar, kIdViewGdop, kIdViewElevation, kIdViewAlmanac, kIdPageUp,
    kIdPageDown, kIdViewAtTime, kIdViewRange, kIdViewDoppler, kIdViewDays, kIdEditCopy,
    kIdHelpGuide, kIdGetAlmanacs, kIdFindWindows, kIdUpdateOrbits, kIdOrbitSources, kIdFileOpen,
    kIdFilePrintSetup, kIdFilePrint, kIdFilePrintPreview,
    kIdFileMru1, kIdFileMru1 + 1, kIdFileMru1 + 2, kIdFileMru1 + 3, kIdWindowSplit, kIdWindowUnsplit, kIdAppAbout,
    kIdAppExit, kIdNextPane, kIdPrevPane, kIdViewToolbar, kIdViewStatusBar,
});
// clang-format on

constexpr bool AllDifferent(std::array<int, kAllCommandIds.size()> ids)
{
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}
static_assert(AllDifferent(kAllCommandIds), "two commands share an id");

// A menu item's state: enabled, with a check mark, with a radio mark.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    bool operator==(const CommandState&) const = default;
};
