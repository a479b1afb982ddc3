#pragma once

// Sections and keys of the settings, with their defaults and the ranges that the dialogs and the
// command line allow; a stored value outside its range is read as the default.
namespace ProfileKeys
{

inline constexpr const char* kOperands = "Operands";
inline constexpr const char* kStartTime = "StartTime";
inline constexpr double kStartTimeDefault = 28800; // 08:00 local
inline constexpr double kStartTimeMax = 86400;     // a time of day, from 0
inline constexpr const char* kDuration = "Duration";
inline constexpr double kDurationDefault = 43200; // 12 h
inline constexpr double kDurationMin = 1;         // the epoch dialog's shortest, in whole seconds
inline constexpr double kDurationMax = 86400;
inline constexpr const char* kLocalMinusUtc = "LocalMinusUTC";
inline constexpr double kLocalMinusUtcDefault = 0;
inline constexpr double kLocalMinusUtcMax = 86400; // either way
// A named zone, as its IANA id ("Europe/Berlin"); empty for the fixed offset of LocalMinusUTC, which
// also stands in for a zone that the system does not know.
inline constexpr const char* kTimeZoneId = "TimeZoneId";

inline constexpr const char* kOptions = "Options";
inline constexpr const char* kUseCurtain = "UseCurtain";
inline constexpr int kUseCurtainDefault = 0;
inline constexpr const char* kEvMin = "EvMin";
inline constexpr int kEvMinDefault = 50;
inline constexpr int kEvMinMax = 899; // tenths of a degree, from 0
inline constexpr const char* kDopMode = "DopMode";
inline constexpr int kDopModeDefault = 1; // 0 2D+T, 1 3D+T
inline constexpr const char* kDopType = "DopType";
inline constexpr int kDopTypeDefault = 0;
inline constexpr int kDopTypeMax = 4; // GDOP, PDOP, HDOP, VDOP, TDOP
inline constexpr const char* kDeselected = "Deselected";
inline constexpr int kDeselectedDefault = 0;
// The deselected satellites of the other systems, as RINEX ids ("E11,R05"); "Deselected" keeps GPS.
inline constexpr const char* kDeselectedOther = "DeselectedOther";
// The systems shown, as their letters ("GREC"); every system when the value names none or is unreadable.
inline constexpr const char* kSystems = "Systems";
inline constexpr const char* kUtcAxis = "UtcAxis"; // the time graphs' second row of labels, in UTC
inline constexpr int kUtcAxisDefault = 0;

// The last criteria of the window search; their defaults and ranges are the finder's.
inline constexpr const char* kWindowSearch = "WindowSearch";
inline constexpr const char* kSearchDays = "Days";
inline constexpr const char* kSearchMinSats = "MinSats";
inline constexpr const char* kSearchMinPerSystem = "MinSatsPerSystem";
inline constexpr const char* kSearchMaxDop = "MaxDop";
inline constexpr const char* kSearchMinMinutes = "MinMinutes";
inline constexpr const char* kSearchStepSeconds = "StepSeconds";

inline constexpr const char* kGpsWeekRollover = "GpsWeekRollover";
inline constexpr const char* kIfSemWeekIsLessThan = "IfSemWeekIsLessThan";
inline constexpr const char* kThenAdd = "ThenAdd";

inline constexpr const char* kWeb = "Web";
inline constexpr const char* kAlmanacs = "Almanacs";
inline constexpr const char* kAlmanacsDefault =
    "https://www.navcen.uscg.gov/gps-nanus-almanacs-opsadvisories-sof";

// Update Orbits: its sources, numbered from 1 ("Name1", "Address1", "Systems1", "DaysBack1"), the
// systems last chosen, and the age from which stored orbit data are offered an update at start-up.
inline constexpr const char* kOrbitSources = "OrbitSources";
inline constexpr const char* kSourceCount = "Count"; // no count: the default sources
inline constexpr const char* kSourceName = "Name";
inline constexpr const char* kSourceAddress = "Address";
inline constexpr const char* kSourceSystems = "Systems";
inline constexpr const char* kSourceDaysBack = "DaysBack";
inline constexpr int kMaxSourceCount = 50;
inline constexpr const char* kUpdate = "Update";
inline constexpr const char* kUpdateSystems = "Systems";
inline constexpr const char* kStaleDays = "StaleDays";
inline constexpr int kStaleDaysDefault = 30;
inline constexpr int kStaleDaysMax = 3650; // from 1

} // namespace ProfileKeys
