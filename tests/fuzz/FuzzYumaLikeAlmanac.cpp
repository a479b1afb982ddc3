// Runs the BeiDou and NavIC almanac reader and the system test over arbitrary bytes.
#include "almanac/KeplerAlmanac.h"
#include "almanac/OrbitBounds.h"
#include "almanac/YumaLikeAlmanac.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace
{

constexpr std::uint16_t kClockWeek = 2448;

// Reads the bytes as an almanac of `system` with rollover set to kClockWeek, and traps unless the
// read count matches the kept records, an error text appears exactly when nothing was read, and
// bytes that name another system yield no records.
void CheckRead(const std::uint8_t* data, std::size_t size, GnssSystem system, std::optional<GnssSystem> told)
{
    const OrbitFileResult result = ReadYumaLikeAlmanacBytes(data, size, system, {.currentWeek = kClockWeek});
    if (result.recordsRead != static_cast<long>(result.data.kepler.size()) || result.recordsSkipped < 0 ||
        result.errorText.empty() != (result.recordsRead > 0) ||
        (told && *told != system && result.recordsRead > 0))
        __builtin_trap();
    // Each kept record must be an almanac-message record of the requested system, for a catalogued
    // satellite, and pass IsPlausible.
    for (const KeplerRecord& r : result.data.kepler) {
        if (r.sat.system != system || !IsCatalogued(r.sat) || r.message != NavMessage::Almanac ||
            !IsPlausible(r))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Any system the bytes announce may only be GPS, BeiDou or NavIC.
    const std::optional<GnssSystem> told =
        YumaLikeAlmanacSystem(std::string_view(reinterpret_cast<const char*>(data), size));
    if (told && *told != GnssSystem::Gps && *told != GnssSystem::BeiDou && *told != GnssSystem::Navic)
        __builtin_trap();
    // Both readers see the same bytes, so text naming one of them must yield nothing from the
    // other.
    CheckRead(data, size, GnssSystem::BeiDou, told);
    CheckRead(data, size, GnssSystem::Navic, told);
    return 0;
}
