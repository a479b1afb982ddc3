#pragma once

#include <algorithm>
#include <array>

// Every command id of the program: the document's, the views' and the frame's, as the menus,
// toolbar, accelerators and the Almanac view's page links know them.
// clang-format off
#define ZELT_COMMAND_IDS(X) \
    /* The document's */ \
    X(kIdEditSite, 32770) \
    X(kIdEditEpoch, 32772) \
    X(kIdEditCurrentTime, 32776) \
    X(kIdOptionsSaveAsDefaults, 32780) \
    X(kIdOptionsLoadDefaults, 32781) \
    X(kIdEditTimeZone, 32783) \
    X(kIdOptionsElevMin, 32785) \
    X(kIdOptionsUseCurtain, 32786) \
    X(kIdOptionsGdop, 32787) \
    X(kIdOptionsPdop, 32788) \
    X(kIdOptionsHdop, 32789) \
    X(kIdEditSvs, 32790) \
    X(kIdOptionsVdop, 32794) \
    X(kIdOptionsTdop, 32795) \
    X(kIdOptions2D, 32796) \
    X(kIdOptions3D, 32797) \
    X(kIdIncTime, 32801) \
    X(kIdDecTime, 32802) \
    X(kIdOptionsUtcAxis, 32804) \
    X(kIdOptionsSystems, 32807) \
    /* The views' */ \
    X(kIdViewSchedule, 32771) \
    X(kIdViewAzimuth, 32773) \
    X(kIdViewPolar, 32774) \
    X(kIdViewGdop, 32775) \
    X(kIdViewElevation, 32777) \
    X(kIdViewAlmanac, 32791) \
    X(kIdPageUp, 32792) \
    X(kIdPageDown, 32793) \
    X(kIdViewAtTime, 32798) \
    X(kIdViewRange, 32799) \
    X(kIdViewDoppler, 32800) \
    X(kIdViewDays, 32806) \
    X(kIdEditCopy, 57634) \
    /* The frame's and the application's */ \
    X(kIdHelpGuide, 32779) \
    X(kIdGetAlmanacs, 32803) \
    X(kIdFindWindows, 32805) \
    X(kIdUpdateOrbits, 32808) \
    X(kIdOrbitSources, 32809) \
    X(kIdFileExport, 32810) \
    X(kIdFileOpen, 57601) \
    X(kIdFilePrintSetup, 57606) \
    X(kIdFilePrint, 57607) \
    X(kIdFilePrintPreview, 57609) \
    X(kIdFileMru1, 57616) /* and the three after it */ \
    X(kIdWindowSplit, 57653) \
    X(kIdWindowUnsplit, 57654) \
    X(kIdAppAbout, 57664) \
    X(kIdAppExit, 57665) \
    X(kIdNextPane, 57680) \
    X(kIdPrevPane, 57681) \
    X(kIdViewToolbar, 59392) \
    X(kIdViewStatusBar, 59393)
// clang-format on

enum CommandId : int {
#define ZELT_COMMAND_ENUMERATOR(name, id) name = (id),
    ZELT_COMMAND_IDS(ZELT_COMMAND_ENUMERATOR)
#undef ZELT_COMMAND_ENUMERATOR
};

inline constexpr int kRecentFileCount = 4;

// Every id, the recent files' after the first included.
inline constexpr auto kAllCommandIds = [] {
#define ZELT_COMMAND_ID(name, id) name,
    constexpr auto named = std::to_array<int>({ZELT_COMMAND_IDS(ZELT_COMMAND_ID)});
#undef ZELT_COMMAND_ID
    std::array<int, named.size() + kRecentFileCount - 1> ids{};
    std::copy(named.begin(), named.end(), ids.begin());
    for (int i = 1; i < kRecentFileCount; ++i)
        ids[named.size() + static_cast<std::size_t>(i) - 1] = kIdFileMru1 + i;
    return ids;
}();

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
