#pragma once

#include "document/ProfileKeys.h"
#include "document/Setting.h"

#include <array>

// Every setting that has a range: its one entry, read by the document's profile read, the command
// line's checks and help, and the dialogs' limits.
namespace Settings
{

inline constexpr double kSecondsPerHour = 3600;

// A time of day, in seconds from local midnight: 08:00.
inline constexpr DoubleSetting kStartTime{ProfileKeys::kOperands, "StartTime", 28800, 0, 86400};
// The epoch dialog's shortest is a whole second; the length is kept in seconds and shown in hours.
inline constexpr DoubleSetting kDuration{ProfileKeys::kOperands, "Duration", 43200, 1, 86400, 4,
                                         1 / kSecondsPerHour};
inline constexpr DoubleSetting kLocalMinusUtc{ProfileKeys::kOperands, "LocalMinusUTC", 0, -86400, 86400};

inline constexpr IntSetting kUseCurtain{ProfileKeys::kOptions, "UseCurtain", 0, 0, 1};
// The elevation mask in tenths of a degree, shown in degrees.
inline constexpr IntSetting kEvMin{ProfileKeys::kOptions, "EvMin", 50, 0, 899, 1, 0.1};
inline constexpr IntSetting kDopMode{ProfileKeys::kOptions, "DopMode", 1, 0, 1}; // 0 2D+T, 1 3D+T
// GDOP, PDOP, HDOP, VDOP, TDOP.
inline constexpr IntSetting kDopType{ProfileKeys::kOptions, "DopType", 0, 0, 4};
// The time graphs' second row of labels, in UTC.
inline constexpr IntSetting kUtcAxis{ProfileKeys::kOptions, "UtcAxis", 0, 0, 1};

// The last criteria of the window search.
inline constexpr IntSetting kSearchDays{ProfileKeys::kWindowSearch, "Days", 7, 1, 31};
inline constexpr IntSetting kSearchMinSats{ProfileKeys::kWindowSearch, "MinSats", 6, 1, 99};
inline constexpr DoubleSetting kSearchMaxDop{ProfileKeys::kWindowSearch, "MaxDop", 3.0, 0.1, 99.9, 1};
// The DOP type (as kDopType) whose limit MaxDop is: a limit of another type does not apply.
inline constexpr IntSetting kSearchMaxDopType{ProfileKeys::kWindowSearch, "MaxDopType", 0, 0, 4};
// Up to the longest scan, 31 days.
inline constexpr IntSetting kSearchMinMinutes{ProfileKeys::kWindowSearch, "MinMinutes", 45, 0, 31 * 24 * 60};
inline constexpr IntSetting kSearchStepSeconds{ProfileKeys::kWindowSearch, "StepSeconds", 60, 10, 600};

// The age in days from which stored orbit data are offered an update at start-up.
inline constexpr IntSetting kStaleDays{ProfileKeys::kUpdate, "StaleDays", 30, 1, 3650};

// The terrain horizon: the antenna's height above the ground in metres, and how far the ground
// counts, in metres shown in kilometres.
inline constexpr DoubleSetting kAntennaHeight{ProfileKeys::kTerrain, "AntennaHeight", 2, 0, 500, 2};
inline constexpr DoubleSetting kTerrainRadius{ProfileKeys::kTerrain, "Radius", 50000, 1000, 100000, 1, 0.001};

inline constexpr std::array kDoubleSettings = {&kStartTime,    &kDuration,      &kLocalMinusUtc,
                                               &kSearchMaxDop, &kAntennaHeight, &kTerrainRadius};
inline constexpr std::array kIntSettings = {
    &kUseCurtain, &kEvMin,         &kDopMode,          &kDopType,           &kUtcAxis,
    &kSearchDays, &kSearchMinSats, &kSearchMinMinutes, &kSearchStepSeconds, &kSearchMaxDopType,
    &kStaleDays};

} // namespace Settings
