#pragma once

#include "almanac/SatelliteId.h"

#include <cstdint>
#include <optional>
#include <vector>

// Orbit data of every system as the files give it, in one form per orbit model. Every instant is a
// time on the GPS scale: seconds since 1980-01-06 00:00:00 GPS time, continuous (Galileo time equals
// it, BeiDou time is 14 s behind it, GLONASS and UTC times are converted with the leap seconds).

// The message a record came from.
enum class NavMessage : std::uint8_t {
    Almanac, // an almanac file: SEM, YUMA, the Galileo XML, the BeiDou and NavIC almanacs
    Lnav,    // GPS and QZSS legacy, NavIC
    Cnav,    // GPS and QZSS CNAV
    Cnv2,    // GPS and QZSS CNAV-2
    Inav,    // Galileo I/NAV
    Fnav,    // Galileo F/NAV
    D1,      // BeiDou D1
    D2,      // BeiDou D2
    Cnv1,    // BeiDou B-CNAV1
    Cnv2BeiDou,
    Cnv3, // BeiDou B-CNAV3
};

// A Keplerian orbit: a broadcast ephemeris with its harmonic corrections, or an almanac (whose
// corrections and rates beyond the node's are zero). GPS, Galileo, BeiDou, QZSS and NavIC.
struct KeplerRecord {
    SatelliteId sat;
    NavMessage message = NavMessage::Almanac;
    double reference = 0;       // toe (toa for an almanac), GPS scale
    double referenceOfWeek = 0; // toe in seconds of the system's own week, which the node refers to
    double semiMajorAxis = 0;   // m, at the reference time
    double eccentricity = 0;
    double inclination = 0;         // rad, absolute
    double rightAscension = 0;      // Omega0, rad, at the start of the system's week
    double argPerigee = 0;          // omega, rad
    double meanAnomaly = 0;         // M0, rad
    double meanMotionDelta = 0;     // delta n, rad/s
    double meanMotionDeltaRate = 0; // CNAV: rad/s^2
    double semiMajorAxisRate = 0;   // CNAV: m/s
    double inclinationRate = 0;     // IDOT, rad/s
    double rightAscensionRate = 0;  // OMEGA DOT, rad/s
    double cuc = 0;                 // rad
    double cus = 0;
    double crc = 0; // m
    double crs = 0;
    double cic = 0; // rad
    double cis = 0;
    double clockReference = 0; // toc, GPS scale
    double af0 = 0;            // s
    double af1 = 0;            // s/s
    double af2 = 0;            // s/s^2
    std::uint32_t health = 0;  // as the message gives it
    bool healthy = true;       // the system's rule applied to `health`
    double validity = 0;       // seconds either side of `reference` the record is meant for

    bool operator==(const KeplerRecord&) const = default;
};

// GLONASS frequency channels as RINEX allows them: -7..+6 since 2005, up to +13 before, and in the
// files of receivers and centres that still write them.
inline constexpr int kLowestFrequencyChannel = -7;
inline constexpr int kHighestFrequencyChannel = 13;

// Whole numbers only; a real value is taken as it is, without a cast that could wrap it into range.
inline constexpr bool IsFrequencyChannel(double channel)
{
    return channel >= kLowestFrequencyChannel && channel <= kHighestFrequencyChannel;
}

// A GLONASS broadcast ephemeris: the state vector at tb in PZ-90 with the lunar-solar accelerations.
struct GlonassEphemeris {
    int slot = 0;
    int frequencyChannel = 0; // kLowestFrequencyChannel..kHighestFrequencyChannel
    double reference = 0;     // tb, GPS scale
    double x = 0;             // m
    double y = 0;
    double z = 0;
    double vx = 0; // m/s
    double vy = 0;
    double vz = 0;
    double ax = 0; // m/s^2
    double ay = 0;
    double az = 0;
    double tauN = 0;   // clock bias, s
    double gammaN = 0; // relative frequency bias
    std::uint32_t health = 0;
    bool healthy = true;

    bool operator==(const GlonassEphemeris&) const = default;
};

// A GLONASS almanac record, as the interface document defines it.
struct GlonassAlmanac {
    int slot = 0;
    int frequencyChannel = 0;
    std::uint32_t health = 0;
    bool healthy = true;
    double ascendingNodeTime = 0; // t_lambda on its day N, GPS scale: the first ascending node of the day
    double ascendingNodeLongitude = 0; // lambda, rad, PZ-90 longitude of that node
    double inclinationDelta = 0;       // rad, from 63 degrees
    double draconicPeriodDelta = 0;    // s, from 43200 s
    double draconicPeriodRate = 0;     // s per orbit
    double eccentricity = 0;
    double argPerigee = 0; // rad
    double tau = 0;        // clock bias, s

    bool operator==(const GlonassAlmanac&) const = default;
};

// What one file gives.
struct OrbitData {
    std::vector<KeplerRecord> kepler;
    std::vector<GlonassEphemeris> glonassEphemerides;
    std::vector<GlonassAlmanac> glonassAlmanacs;
    std::optional<int> leapSeconds; // GPS minus UTC, when the file says

    bool operator==(const OrbitData&) const = default;
};
