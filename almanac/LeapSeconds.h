#pragma once

#include <optional>

// GPS time against UTC. Both count seconds since 1980-01-06 00:00:00; UTC stops for each leap second
// that GPS time runs through, so GPS time leads UTC by the leap seconds since 1980 (18 s since
// 2017-01-01). A file that states the current count (a RINEX header) can carry it past the table's
// last entry.

// GPS minus UTC at the UTC instant `utc`; `stated` replaces the table's count from its last entry on
// when it is larger (a newer leap second than the table knows).
int GpsMinusUtcAtUtc(double utc, std::optional<int> stated = std::nullopt);
// The same for an instant given on the GPS scale.
int GpsMinusUtcAtGps(double gps, std::optional<int> stated = std::nullopt);

inline double UtcToGps(double utc, std::optional<int> stated = std::nullopt)
{
    return utc + GpsMinusUtcAtUtc(utc, stated);
}
inline double GpsToUtc(double gps, std::optional<int> stated = std::nullopt)
{
    return gps - GpsMinusUtcAtGps(gps, stated);
}

// BeiDou time runs 14 s behind GPS time and counts weeks from 2006-01-01 (GPS week 1356).
inline constexpr double kBeiDouMinusGpsSeconds = -14;
inline constexpr int kBeiDouWeekZeroInGpsWeeks = 1356;
// GLONASS time is UTC(SU), three hours ahead of UTC.
inline constexpr double kGlonassMinusUtcSeconds = 10800;
