/*
 * Reads the GPS part of a binary almanac file. LoadGpsPart converts each big-endian record, found
 * at steps of kGpsRecordSize, into a ZorvaneGpsRecord; CheckGpsRecord tests its plausibility and
 * resolves its week, and the result sets the slot's status. ToAlmanacSet then scales semicircles
 * to radians and squares sqrt(A). Read and ReadBytes clear everything first, so no record from an
 * earlier read survives.
 */
#include "almanac/CZorvaneAlmanacFile.h"

#include "base/RegularFile.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace
{

// Converts semicircles to radians.
constexpr double kPi = 3.14159265;

constexpr double kMaxEccentricity = 0.03;
constexpr std::int32_t kMaxToa = 602112;
constexpr double kMinSqrtA = 2000;
constexpr double kMaxSqrtA = 8000;
constexpr double kMinInclination = 0.23; // semicircles
constexpr double kMaxInclination = 0.37;
constexpr double kMaxAngle = 1; // semicircles

// Weeks up to this one are taken as one 1024-week rollover later.
constexpr std::int32_t kLastEarlyWeek = 512;
constexpr std::int32_t kRolloverWeeks = 1024;

// Byte offsets of the GPS record's fields.
enum Offset : std::size_t {
    // The last field, the reference week, ends at byte 64 of a record.
    kEccentricity = 0,
    kToa = 4,
    kInclination = 8,
    kRateRightAscension = 12,
    kHealth = 16,
    kSqrtA = 18,
    kRightAscension = 26,
    kArgPerigee = 34,
    kMeanAnomaly = 42,
    kAf0 = 50,
    kAf1 = 54,
    kFlag = 58,
    kAlmanacWeek = 60,
    kReferenceWeek = 62,
};

// Most significant byte first; for example, bytes 01 02 give 258.
std::uint64_t ReadBigEndian(const std::uint8_t* p, int count)
{
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | p[i];
    return value;
}

std::int16_t ReadI16(const std::uint8_t* p)
{
    // The conversion wraps, so bytes FF FE give -2.
    return static_cast<std::int16_t>(ReadBigEndian(p, 2));
}
std::int32_t ReadI32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(ReadBigEndian(p, 4));
}
float ReadF32(const std::uint8_t* p)
{
    // Takes the 32 bits as the platform's float format, which is IEEE for any usual target.
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadBigEndian(p, 4)));
}
double ReadF64(const std::uint8_t* p)
{
    return std::bit_cast<double>(ReadBigEndian(p, 8));
}

ZorvaneGpsRecord ConvertGpsRecord(const std::uint8_t* p)
{
    ZorvaneGpsRecord r;
    r.eccentricity = ReadF32(p + kEccentricity);
    r.toa = ReadI32(p + kToa);
    r.inclination = ReadF32(p + kInclination);
    r.rateRightAscension = ReadF32(p + kRateRightAscension);
    r.health = ReadI16(p + kHealth);
    r.sqrtA = ReadF64(p + kSqrtA);
    r.rightAscension = ReadF64(p + kRightAscension);
    r.argPerigee = ReadF64(p + kArgPerigee);
    r.meanAnomaly = ReadF64(p + kMeanAnomaly);
    r.af0 = ReadF32(p + kAf0);
    r.af1 = ReadF32(p + kAf1);
    r.flag = ReadI16(p + kFlag);
    r.almanacWeek = ReadI16(p + kAlmanacWeek);
    r.referenceWeek = ReadI16(p + kReferenceWeek);
    return r;
}

bool InRange(double value, double low, double high)
{
    return value >= low && value <= high;
}

// The almanac week carries only its low 8 bits: take the week within 128 of the reference week
// that has them.
std::int32_t ResolveWeek(std::int32_t almanacWeek, std::int32_t referenceWeek)
{
    // Only the low 8 bits of the almanac week count. For example, with reference week 2100,
    // almanac bits 60 give a difference of 8 and week 2108, while bits 40 give 244, taken as -12,
    // and week 2088.
    std::int32_t difference = (almanacWeek - referenceWeek) & 0xFF;
    if (difference >= 128)
        difference -= 256;
    const std::int32_t week = referenceWeek + difference;
    // For example, a resolved week of 100 becomes 1124.
    return week <= kLastEarlyWeek ? week + kRolloverWeeks : week;
}

} // namespace

ZorvaneCheck CheckGpsRecord(ZorvaneGpsRecord& r)
{
    // The !(x <= max) forms also refuse NaN. A negative eccentricity passes this test and is set
    // to 0 below.
    if (r.referenceWeek < 0 || !(r.eccentricity <= kMaxEccentricity) || r.toa < 0 || r.toa > kMaxToa ||
        !InRange(r.sqrtA, kMinSqrtA, kMaxSqrtA) || !InRange(r.inclination, kMinInclination, kMaxInclination))
        return ZorvaneCheck::Implausible;
    for (double angle : {r.rightAscension, r.argPerigee, r.meanAnomaly}) {
        if (!(std::fabs(angle) <= kMaxAngle))
            return ZorvaneCheck::Implausible;
    }
    // The record is changed only after every check has passed, so an implausible record keeps its
    // raw eccentricity and almanac week.
    if (r.eccentricity < 0)
        r.eccentricity = 0;
    r.almanacWeek = ResolveWeek(r.almanacWeek, r.referenceWeek);
    // Either the flag or a nonzero health makes the record not usable.
    return r.flag == kZorvaneFlagNotUsable || r.health != 0 ? ZorvaneCheck::NotUsable : ZorvaneCheck::Usable;
}

CZorvaneAlmanacFile::CZorvaneAlmanacFile()
{
    Clear();
}

void CZorvaneAlmanacFile::Clear()
{
    gps_.fill(ZorvaneGpsRecord{});
    statuses_.fill(ZorvaneStatus::NoRecord);
    // Complete is the default; only a failure to open the file or a short GPS part changes it.
    state_ = ZorvaneState::Complete;
    openError_ = 0;
}

void CZorvaneAlmanacFile::Read(const std::string& path)
{
    Clear();
    RegularFile file;
    if (!file.Open(path)) {
        openError_ = file.Error();
        state_ = ZorvaneState::OpenFailed;
        return;
    }
    std::array<std::uint8_t, kGpsPartSize> part{};
    // A short read is not handled here: ReadBytes marks the GPS part short when got is below
    // kGpsPartSize.
    const std::size_t got = file.Read(part.data(), part.size());
    ReadBytes(part.data(), got);
}

void CZorvaneAlmanacFile::ReadBytes(const std::uint8_t* data, std::size_t size)
{
    Clear();
    if (size < kGpsPartSize) {
        state_ = ZorvaneState::GpsPartShort;
        return;
    }
    LoadGpsPart(data);
}

void CZorvaneAlmanacFile::LoadGpsPart(const std::uint8_t* part)
{
    for (std::size_t i = 0; i < gps_.size(); ++i) {
        gps_[i] = ConvertGpsRecord(part + i * kGpsRecordSize);
        switch (CheckGpsRecord(gps_[i])) {
        case ZorvaneCheck::Usable:
            statuses_[i] = ZorvaneStatus::Usable;
            break;
        case ZorvaneCheck::NotUsable:
            statuses_[i] = ZorvaneStatus::NotUsable;
            break;
        case ZorvaneCheck::Implausible:
            // An implausible record's status stays NoRecord from Clear, but its converted values
            // remain in gps_.
            break;
        }
    }
}

GpsAlmanacSet CZorvaneAlmanacFile::ToAlmanacSet() const
{
    GpsAlmanacSet set;
    for (std::size_t i = 0; i < gps_.size(); ++i) {
        const ZorvaneGpsRecord& r = gps_[i];
        GpsAlmanac& a = set.slots[i];
        // Only usable slots are valid. Not-usable and implausible slots are still filled with
        // their values.
        a.valid = statuses_[i] == ZorvaneStatus::Usable ? 1 : 0;
        a.eccentricity = r.eccentricity;
        a.toa = static_cast<std::uint32_t>(r.toa);
        // For example, an inclination of 0.3 semicircles becomes about 0.9425 radians.
        a.inclination = r.inclination * kPi;
        a.rateRightAscension = r.rateRightAscension * kPi;
        a.health = static_cast<std::uint16_t>(r.health);
        a.semiMajorAxis = r.sqrtA * r.sqrtA;
        a.argPerigee = r.argPerigee * kPi;
        a.rightAscension = r.rightAscension * kPi;
        a.meanAnomaly = r.meanAnomaly * kPi;
        a.af0 = r.af0;
        a.af1 = r.af1;
        // This is the week resolved by CheckGpsRecord, except for implausible records, which keep
        // their raw value.
        a.week = static_cast<std::uint16_t>(r.almanacWeek);
    }
    return set;
}
