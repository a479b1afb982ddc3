#include "document/SampleCsv.h"

#include "base/Printf.h"
#include "engine/PredictionEngine.h"

#include <cmath>

namespace
{

constexpr double kDegreesPerRadian = 57.29577951308232;

// "YYYY-MM-DD HH:MM:SS" of a local time, to the nearest second.
std::string Timestamp(GpsTime local)
{
    const GpsTime rounded = std::round(local);
    const SplitGpsTime split = SplitTime(rounded);
    const CalendarDate date = DayNumberToDate(split.dayNumber);
    const auto seconds = static_cast<int>(split.timeOfDay);
    return Printf("%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
}

} // namespace

void WriteSampleCsv(const PredictionEngine& engine, std::ostream& out)
{
    out << "time,prn,azimuth_deg,elevation_deg,range_m,range_rate_mps,visible,dop\n";
    for (int k = 0; k < kEpochSampleCount; ++k) {
        const std::optional<double> dop = engine.DopAt(k);
        const std::string dopText = dop ? Printf("%.2f", *dop) : std::string();
        const std::string time = Timestamp(engine.SampleTime(k) + engine.localMinusUtc);
        for (int sv = engine.available.First(); sv >= 0; engine.available.Next(sv)) {
            const SampleSlot& slot = engine.Sample(sv, k);
            const bool visible = !engine.deselected.Contains(sv) && engine.IsVisibleAtSample(sv, k);
            out << Printf("%s,%d,%.3f,%.3f,%.3f,%.4f,%d,", time.c_str(), sv + 1,
                          slot.azimuthRad * kDegreesPerRadian, slot.elevationRad * kDegreesPerRadian,
                          slot.rangeM, slot.rangeRate, visible ? 1 : 0)
                << dopText << "\n";
        }
    }
}
