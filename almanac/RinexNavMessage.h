#pragma once

#include "almanac/OrbitRecords.h"
#include "almanac/RinexNavRecord.h"

#include <cstddef>
#include <optional>
#include <string_view>

// The broadcast messages of RINEX navigation records, read into the planner's orbit records. Every
// Keplerian message shares the first four orbit lines (Crs, delta n, M0; Cuc, e, Cus, sqrt(A); toe,
// Cic, OMEGA0, Cis; i0, Crc, omega, OMEGA DOT) and IDOT; the civil messages (GPS and QZSS CNAV and
// CNAV-2, BeiDou B-CNAV1/2/3) add the rates of A and of delta n and keep the health elsewhere.

// The message a version 4 frame names ("> EPH G01 CNAV"); none for one the planner does not use
// (SBAS, GLONASS CDMA, NavIC L1).
std::optional<NavMessage> KeplerMessageOfLabel(GnssSystem system, std::string_view label);
// The GLONASS FDMA frame label.
inline constexpr std::string_view kGlonassFdmaLabel = "FDMA";

// The message of a version 2 or 3 record, which names none: the only Keplerian message its system
// had then, but for Galileo, whose data-source field tells F/NAV from I/NAV, and BeiDou, whose
// geostationary satellites send D2.
NavMessage ImpliedKeplerMessage(const RinexNavRecord& record, SatelliteId sat);

// The orbit lines a record needs: a Keplerian record of `message`, or a GLONASS one (three; a fourth
// since RINEX 3.05 holds flags the planner does not use).
std::size_t KeplerOrbitLines(NavMessage message);
inline constexpr std::size_t kGlonassOrbitLines = 3;

// None when the record lacks a line of its message or a value is unreadable or makes no sense.
std::optional<KeplerRecord> DecodeKepler(const RinexNavRecord& record, SatelliteId sat, NavMessage message);
// `leapSeconds`: GPS minus UTC from the file's header, for the UTC epoch.
std::optional<GlonassEphemeris> DecodeGlonass(const RinexNavRecord& record, int slot,
                                              std::optional<int> leapSeconds);
