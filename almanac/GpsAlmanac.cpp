#include "almanac/GpsAlmanac.h"

#include "almanac/GpsCalendar.h"
#include "almanac/OrbitBounds.h"

#include "base/LittleEndian.h"

#include <cmath>

namespace
{

// Byte offsets of the fields in the image.
enum Offset : std::size_t {
    kValid = 0,
    kSemiMajorAxis = 2,
    kArgPerigee = 10,
    kMeanAnomaly = 18,
    kEccentricity = 26,
    kInclination = 34,
    kRightAscension = 42,
    kRateRightAscension = 50,
    kAf0 = 58,
    kAf1 = 66,
    kToa = 74,
    kWeek = 78,
    kHealth = 80,
};

} // namespace

GpsAlmanacImage EncodeGpsAlmanac(const GpsAlmanac& a)
{
    using namespace LittleEndian;
    GpsAlmanacImage image{};
    std::uint8_t* p = image.data();
    WriteU16(p + kValid, a.valid);
    WriteF64(p + kSemiMajorAxis, a.semiMajorAxis);
    WriteF64(p + kArgPerigee, a.argPerigee);
    WriteF64(p + kMeanAnomaly, a.meanAnomaly);
    WriteF64(p + kEccentricity, a.eccentricity);
    WriteF64(p + kInclination, a.inclination);
    WriteF64(p + kRightAscension, a.rightAscension);
    WriteF64(p + kRateRightAscension, a.rateRightAscension);
    WriteF64(p + kAf0, a.af0);
    WriteF64(p + kAf1, a.af1);
    WriteU32(p + kToa, a.toa);
    WriteU16(p + kWeek, a.week);
    WriteU16(p + kHealth, a.health);
    return image;
}

GpsAlmanac DecodeGpsAlmanac(const std::uint8_t* p)
{
    using namespace LittleEndian;
    GpsAlmanac a;
    a.valid = ReadU16(p + kValid);
    a.semiMajorAxis = ReadF64(p + kSemiMajorAxis);
    a.argPerigee = ReadF64(p + kArgPerigee);
    a.meanAnomaly = ReadF64(p + kMeanAnomaly);
    a.eccentricity = ReadF64(p + kEccentricity);
    a.inclination = ReadF64(p + kInclination);
    a.rightAscension = ReadF64(p + kRightAscension);
    a.rateRightAscension = ReadF64(p + kRateRightAscension);
    a.af0 = ReadF64(p + kAf0);
    a.af1 = ReadF64(p + kAf1);
    a.toa = ReadU32(p + kToa);
    a.week = ReadU16(p + kWeek);
    a.health = ReadU16(p + kHealth);
    return a;
}

bool IsPlausibleAlmanac(const GpsAlmanac& a)
{
    for (double v : {a.semiMajorAxis, a.argPerigee, a.meanAnomaly, a.eccentricity, a.inclination,
                     a.rightAscension, a.rateRightAscension, a.af0, a.af1}) {
        if (!std::isfinite(v))
            return false;
    }
    return IsOrbitOf(GnssSystem::Gps, a.semiMajorAxis, a.eccentricity, a.inclination) &&
           std::fabs(a.rateRightAscension) <= kMaxNodeRate && std::fabs(a.af0) <= kMaxClockBias &&
           std::fabs(a.rightAscension) <= kMaxOrbitAngle && std::fabs(a.argPerigee) <= kMaxOrbitAngle &&
           std::fabs(a.meanAnomaly) <= kMaxOrbitAngle && std::fabs(a.af1) <= kMaxClockDrift &&
           IsTimeOfWeek(a.toa);
}
