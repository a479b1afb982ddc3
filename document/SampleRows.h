#pragma once

#include "engine/PredictionEngine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the sample files (CSV and JSON) hold: a summary of the prediction, then one row per available
// satellite and epoch sample.

// The digits after the point that the files give each kind of value.
struct SampleDecimals {
    static constexpr int kAngle = 3;
    static constexpr int kRange = 3;
    static constexpr int kRangeRate = 4;
    static constexpr int kDop = 3;
    static constexpr int kPosition = 7; // degrees of latitude and longitude: about a centimetre
    static constexpr int kTenths = 1;
};

struct PredictionSummary {
    std::string siteName; // control characters replaced
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    double heightM = 0;
    int satellites = 0;  // with orbit data
    int almanacWeek = 0; // of the newest almanac or broadcast record
    std::uint32_t almanacToa = 0;
    GpsTime start = 0; // UTC
    double durationS = 0;
    double stepS = 0;
    double localMinusUtc = 0; // at the start
    std::string timeZone;     // a named zone's id; empty for a fixed offset
    double maskDeg = 0;
    bool curtain = false;
    std::vector<std::string> deselected; // as SatelliteLabel names them
    const char* dopType = "";
    const char* dopMode = "";
    std::optional<SkylineSource> terrain; // the terrain horizon in use, if any
    bool notices = false; // announced outages are in use: the rows say which notice takes a satellite out

    GpsTime AlmanacEpoch() const { return almanacWeek * kSecondsPerWeek + almanacToa; }
    double DurationHours() const
    {
        constexpr double kSecondsPerHour = 3600;
        return durationS / kSecondsPerHour;
    }
};

PredictionSummary Summarize(const PredictionEngine& engine);

struct SampleRow {
    int sample = 0;             // 0 to 120
    std::string_view localTime; // ISO 8601 with the zone's offset
    std::string_view utcTime;   // ISO 8601 at +00:00
    int prn = 0;                // the number within its system
    SatelliteId sat;
    double azimuthDeg = 0;
    double elevationDeg = 0;
    double rangeM = 0;
    double rangeRateMps = 0;
    bool visible = false; // usable: not deselected, in service, above the mask, clear of the curtain in use
    std::string_view notice;   // the notice that takes the satellite out of service now, "NANU 2022103"
    std::optional<double> dop; // the sample's selected DOP; none when too few satellites are usable
};

// Every available satellite at every epoch sample, in time order and by rising PRN within a sample.
void ForEachSampleRow(const PredictionEngine& engine, const std::function<void(const SampleRow&)>& row);
