#pragma once

// Sections and keys of the settings; a setting with a range has its entry in Settings.h instead.
namespace ProfileKeys
{

inline constexpr const char* kOperands = "Operands";
// A named zone, as its IANA id ("Europe/Berlin"); empty for the fixed offset of LocalMinusUTC, which
// also stands in for a zone that the system does not know.
inline constexpr const char* kTimeZoneId = "TimeZoneId";

inline constexpr const char* kOptions = "Options";
inline constexpr const char* kDeselected = "Deselected";
inline constexpr int kDeselectedDefault = 0;
// The deselected satellites of the other systems, as RINEX ids ("E11,R05"); "Deselected" keeps GPS.
inline constexpr const char* kDeselectedOther = "DeselectedOther";
// The systems shown, as their letters ("GREC"); every system when the value names none or is unreadable.
inline constexpr const char* kSystems = "Systems";
// The folder File > Open last took a file from, where it opens next.
inline constexpr const char* kOpenFolder = "OpenFolder";

// The main window's place, size and state (maximised) when it last closed, as Qt writes them (base64).
inline constexpr const char* kWindow = "Window";
inline constexpr const char* kWindowGeometry = "Geometry";

// The last criteria of the window search: the minima per system, as SystemMinimaText writes them.
inline constexpr const char* kWindowSearch = "WindowSearch";
inline constexpr const char* kSearchMinPerSystem = "MinSatsPerSystem";

inline constexpr const char* kGpsWeekRollover = "GpsWeekRollover";
inline constexpr const char* kIfSemWeekIsLessThan = "IfSemWeekIsLessThan";
inline constexpr const char* kThenAdd = "ThenAdd";

inline constexpr const char* kWeb = "Web";
inline constexpr const char* kAlmanacs = "Almanacs";
inline constexpr const char* kAlmanacsDefault =
    "https://www.navcen.uscg.gov/gps-nanus-almanacs-opsadvisories-sof";

// Update Orbits: its sources, numbered from 1 ("Name1", "Address1", "Systems1", "DaysBack1"), and the
// systems last chosen.
inline constexpr const char* kOrbitSources = "OrbitSources";
inline constexpr const char* kSourceCount = "Count"; // no count: the default sources
inline constexpr const char* kSourceName = "Name";
inline constexpr const char* kSourceAddress = "Address";
inline constexpr const char* kSourceSystems = "Systems";
inline constexpr const char* kSourceDaysBack = "DaysBack";
inline constexpr int kMaxSourceCount = 50;
inline constexpr const char* kUpdate = "Update";
// The elevation tiles of the site's terrain, numbered from 1 ("Tile1"), and how many; none without
// terrain. The antenna height and the radius are settings with a range.
inline constexpr const char* kTerrain = "Terrain";
inline constexpr const char* kTerrainTileCount = "Tiles";
inline constexpr const char* kTerrainTile = "Tile";
inline constexpr int kMaxTerrainTiles = 100;
inline constexpr const char* kUpdateSystems = "Systems";

} // namespace ProfileKeys
