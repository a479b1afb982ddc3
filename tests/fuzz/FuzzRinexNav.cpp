// Runs the RINEX navigation reader over arbitrary bytes, checks that every record it keeps is a
// plausible orbit of a catalogued satellite and that a rejected file gives nothing else, then reads
// the bytes again gzip-compressed and requires the same result.
#include "almanac/RinexNavFile.h"

#include <algorithm>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace
{

constexpr double kSecondsPerWeek = 604800;
// BeiDou time runs 14 s behind: its toe and clock epoch move together onto the GPS scale.
constexpr double kLargestTocToToe = kSecondsPerWeek / 2;
constexpr double kSmallestOrbitRadius = 1e6;
constexpr double kLargestOrbitRadius = 1e8;

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool Finite(std::initializer_list<double> values)
{
    for (const double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

void CheckKepler(const KeplerRecord& k)
{
    Require(IsCatalogued(k.sat) && k.sat.system != GnssSystem::Glonass);
    Require(Finite({k.reference,
                    k.referenceOfWeek,
                    k.semiMajorAxis,
                    k.eccentricity,
                    k.inclination,
                    k.rightAscension,
                    k.argPerigee,
                    k.meanAnomaly,
                    k.meanMotionDelta,
                    k.meanMotionDeltaRate,
                    k.semiMajorAxisRate,
                    k.inclinationRate,
                    k.rightAscensionRate,
                    k.cuc,
                    k.cus,
                    k.crc,
                    k.crs,
                    k.cic,
                    k.cis,
                    k.clockReference,
                    k.af0,
                    k.af1,
                    k.af2,
                    k.validity}));
    Require(k.reference >= 0 && k.referenceOfWeek >= 0 && k.referenceOfWeek <= kSecondsPerWeek);
    Require(std::fabs(k.reference - k.clockReference) <= kLargestTocToToe);
    Require(k.eccentricity >= 0 && k.eccentricity < 1);
    Require(k.semiMajorAxis >= kSmallestOrbitRadius && k.semiMajorAxis <= kLargestOrbitRadius);
    Require(k.validity > 0);
    Require(k.sat.system == GnssSystem::Galileo || k.healthy == (k.health == 0));
}

void CheckGlonass(const GlonassEphemeris& g)
{
    Require(IsCatalogued({GnssSystem::Glonass, g.slot}));
    Require(g.frequencyChannel >= -7 && g.frequencyChannel <= 6);
    Require(Finite({g.reference, g.x, g.y, g.z, g.vx, g.vy, g.vz, g.ax, g.ay, g.az, g.tauN, g.gammaN}));
    const double radius = std::hypot(g.x, g.y, g.z);
    Require(g.reference >= 0 && radius >= kSmallestOrbitRadius && radius <= kLargestOrbitRadius);
    Require(g.healthy == (g.health == 0));
}

void CheckResult(const RinexNavResult& result)
{
    const OrbitData& data = result.data;
    if (!result.errorText.empty()) {
        Require(data.kepler.empty() && data.glonassEphemerides.empty() && !data.leapSeconds);
        Require(result.recordsRead == 0 && result.recordsSkipped == 0 && result.recordsUnused == 0 &&
                !result.truncated);
        return;
    }
    Require(result.recordsRead == static_cast<long>(data.kepler.size() + data.glonassEphemerides.size()));
    Require(result.recordsRead <= kRinexNavMaxRecords && result.recordsSkipped >= 0 &&
            result.recordsUnused >= 0);
    Require((result.recordsSkipped == 0) == (result.firstSkippedLine == 0));
    for (const KeplerRecord& k : data.kepler)
        CheckKepler(k);
    for (const GlonassEphemeris& g : data.glonassEphemerides)
        CheckGlonass(g);
}

std::vector<std::uint8_t> Gzip(const std::uint8_t* data, std::size_t size)
{
    constexpr int kGzipWindowBits = 16 + MAX_WBITS;
    constexpr int kMemoryLevel = 8;
    z_stream z{};
    Require(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) ==
            Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(size)) + 32);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    Require(deflate(&z, Z_FINISH) == Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

bool IsGzip(const std::uint8_t* data, std::size_t size)
{
    return size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const RinexNavResult plain = ReadRinexNavBytes(data, size);
    CheckResult(plain);
    if (IsGzip(data, size))
        return 0;

    const std::vector<std::uint8_t> compressed = Gzip(data, size);
    const RinexNavResult inflated = ReadRinexNavBytes(compressed.data(), compressed.size());
    Require(inflated.errorText == plain.errorText && inflated.recordsRead == plain.recordsRead &&
            inflated.recordsSkipped == plain.recordsSkipped &&
            inflated.recordsUnused == plain.recordsUnused &&
            inflated.firstSkippedLine == plain.firstSkippedLine && inflated.truncated == plain.truncated &&
            inflated.data.leapSeconds == plain.data.leapSeconds);
    Require(std::ranges::equal(inflated.data.kepler, plain.data.kepler) &&
            std::ranges::equal(inflated.data.glonassEphemerides, plain.data.glonassEphemerides));
    return 0;
}
