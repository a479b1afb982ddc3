// Runs the GLONASS almanac reader and its content test over arbitrary bytes.
#include "almanac/GlonassAlmanacFile.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace
{

// Within the interface document's ranges, as the reader promises.
bool InRanges(const GlonassAlmanac& a)
{
    using std::numbers::pi;
    return a.slot >= 1 && a.slot <= MaxSatelliteNumber(GnssSystem::Glonass) && a.frequencyChannel >= -7 &&
           a.frequencyChannel <= 6 && a.healthy == (a.health == 1) && std::isfinite(a.ascendingNodeTime) &&
           std::abs(a.ascendingNodeLongitude) <= pi && std::abs(a.argPerigee) <= pi && a.eccentricity >= 0 &&
           a.eccentricity < 1 && std::abs(a.draconicPeriodDelta) <= 3600 && std::isfinite(a.tau);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LooksLikeGlonassAlmanac(std::string_view(reinterpret_cast<const char*>(data), size));

    const OrbitFileResult result = ReadGlonassAlmanacBytes(data, size);
    if (result.recordsRead != static_cast<long>(result.data.glonassAlmanacs.size()) ||
        result.recordsSkipped < 0 || result.errorText.empty() != (result.recordsRead > 0) ||
        !result.data.kepler.empty())
        __builtin_trap();
    for (const GlonassAlmanac& a : result.data.glonassAlmanacs) {
        if (!InRanges(a))
            __builtin_trap();
    }
    return 0;
}
