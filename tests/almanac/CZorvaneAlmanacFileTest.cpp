/*
 * Checks CZorvaneAlmanacFile, which reads a big-endian binary almanac into per-slot GPS records,
 * grades each with CheckGpsRecord and converts them into a GpsAlmanacSet. Test records come from
 * GoodRecord and are packed by EncodeFile. After ReadBytes or Read, State says whether the GPS
 * part was complete, and Status and GpsRecord give each slot. ToAlmanacSet then builds the set,
 * and a later read replaces the earlier result. CheckGpsRecord changes the record it checks: it
 * resolves the almanac week and turns a negative eccentricity into zero.
 */
#include "almanac/CZorvaneAlmanacFile.h"
#include "ImportTestSupport.h"
#include "ZorvaneTestEncoder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace ImportTestSupport;
using namespace ZorvaneTestEncoder;

namespace
{

// The exact EXPECT_EQ comparisons below hold only if the conversion multiplies semicircles by this
// same value.
constexpr double kZorvanePi = 3.14159265;

// Takes the record by value, so the in-place changes CheckGpsRecord makes stay in this copy.
ZorvaneCheck Check(ZorvaneGpsRecord r)
{
    return CheckGpsRecord(r);
}

} // namespace

TEST(CZorvaneAlmanacFile, ReadsEveryFieldBigEndianAndConvertsToTheSet)
{
    ZorvaneGpsRecord second = GoodRecord();
    second.health = 0;
    second.eccentricity = 0.0211f;
    second.af0 = -3.5e-5f;
    CZorvaneAlmanacFile file;
    const auto bytes = EncodeFile({GoodRecord(), second});
    file.ReadBytes(bytes.data(), bytes.size());
    ASSERT_EQ(file.State(), ZorvaneState::Complete);
    EXPECT_EQ(file.Status(0), ZorvaneStatus::Usable);
    EXPECT_EQ(file.Status(1), ZorvaneStatus::Usable);
    for (int i = 2; i < CZorvaneAlmanacFile::kStatusCount; ++i)
        EXPECT_EQ(file.Status(i), ZorvaneStatus::NoRecord) << i;
    // The floats come back bit for bit from their big-endian bytes.
    EXPECT_EQ(file.GpsRecord(1).eccentricity, 0.0211f);
    EXPECT_EQ(file.GpsRecord(1).af0, -3.5e-5f);

    const GpsAlmanacSet set = file.ToAlmanacSet();
    const ZorvaneGpsRecord r = GoodRecord();
    const GpsAlmanac& a = set.slots[0];
    EXPECT_EQ(a.valid, 1);
    EXPECT_EQ(a.eccentricity, static_cast<double>(r.eccentricity));
    EXPECT_EQ(a.toa, 405504u);
    // Angles are semicircles times kZorvanePi, the semi-major axis is sqrtA squared, and the week
    // comes out resolved as the next test describes.
    EXPECT_EQ(a.inclination, r.inclination * kZorvanePi);
    EXPECT_EQ(a.rateRightAscension, r.rateRightAscension * kZorvanePi);
    EXPECT_EQ(a.health, 0);
    EXPECT_EQ(a.semiMajorAxis, 5153.65 * 5153.65);
    EXPECT_EQ(a.argPerigee, 0.287 * kZorvanePi);
    EXPECT_EQ(a.rightAscension, -0.382 * kZorvanePi);
    EXPECT_EQ(a.meanAnomaly, 0.796 * kZorvanePi);
    EXPECT_EQ(a.af0, static_cast<double>(r.af0));
    EXPECT_EQ(a.af1, static_cast<double>(r.af1));
    EXPECT_EQ(a.week, 1296);
    EXPECT_EQ(set.slots[1].valid, 1);
    for (std::size_t i = 2; i < kSatelliteCount; ++i)
        EXPECT_EQ(set.slots[i].valid, 0) << i;
}

TEST(CZorvaneAlmanacFile, ResolvesTheAlmanacWeekFromItsLowByte)
{
    struct Row {
        std::int32_t almanacWeek;
        std::int16_t referenceWeek;
        int week;
    };
    // The low byte of almanacWeek is placed within -128 to +127 weeks of referenceWeek, and a
    // result of 512 or less gains 1024. For 0x10 against 270 (0x10E) the step is +2, giving 272
    // and then 1296; for 0x80 against 0 the step of 128 counts as -128, giving -128 + 1024.
    const Row rows[] = {
        {0x10, 1290, 1296},        // 0x50A: six weeks on
        {0x10, 270, 1296},         // 0x10E: week 272, then one rollover later
        {0x7F10, 1290, 1296},      // only the low byte counts
        {0x10, 1300, 1296},        // 0x514: four weeks back
        {0x0A, 1290, 1290},        // the reference week itself
        {0x0A + 0x7F, 1290, 1417}, // 127 weeks on
        {0x0A + 0x80, 1290, 1162}, // 128 weeks back
        {0x00, 512, 1536},         // 512 or less takes the rollover
        {0x01, 513, 513},          // above 512 it does not
        {0x80, 0, 1024 - 128},     // 128 weeks back, then one rollover later
    };
    for (const Row& row : rows) {
        ZorvaneGpsRecord r = GoodRecord();
        r.almanacWeek = row.almanacWeek;
        r.referenceWeek = row.referenceWeek;
        EXPECT_EQ(CheckGpsRecord(r), ZorvaneCheck::Usable);
        // CheckGpsRecord writes the resolved week back into the record it was given.
        EXPECT_EQ(r.almanacWeek, row.week) << row.almanacWeek << " " << row.referenceWeek;
    }
}

TEST(CZorvaneAlmanacFile, ChecksEachRangeAtItsBounds)
{
    struct Row {
        const char* name;
        void (*change)(ZorvaneGpsRecord&);
        ZorvaneCheck check;
    };
    // Bounds are inclusive: eccentricity up to 0.03, sqrtA 2000 to 8000, toa 0 to 602112.
    // Inclination must lie between the 0.2299 and 0.3701 rows, and the other angles within -1 to 1
    // semicircle. NaN is implausible. Flag 63 or any nonzero health, negative included, gives
    // NotUsable, but an implausible value outranks the flag; the last row sets both fields through
    // the comma operator.
    const Row rows[] = {
        {"eccentricity 0.03", [](ZorvaneGpsRecord& r) { r.eccentricity = 0.03f; }, ZorvaneCheck::Usable},
        {"eccentricity above 0.03", [](ZorvaneGpsRecord& r) { r.eccentricity = std::nextafter(0.03f, 1.0f); },
         ZorvaneCheck::Implausible},
        {"eccentricity NaN",
         [](ZorvaneGpsRecord& r) { r.eccentricity = std::numeric_limits<float>::quiet_NaN(); },
         ZorvaneCheck::Implausible},
        {"sqrtA 2000", [](ZorvaneGpsRecord& r) { r.sqrtA = 2000; }, ZorvaneCheck::Usable},
        {"sqrtA 8000", [](ZorvaneGpsRecord& r) { r.sqrtA = 8000; }, ZorvaneCheck::Usable},
        {"sqrtA below 2000", [](ZorvaneGpsRecord& r) { r.sqrtA = std::nextafter(2000.0, 0.0); },
         ZorvaneCheck::Implausible},
        {"sqrtA above 8000", [](ZorvaneGpsRecord& r) { r.sqrtA = std::nextafter(8000.0, 9000.0); },
         ZorvaneCheck::Implausible},
        {"sqrtA NaN", [](ZorvaneGpsRecord& r) { r.sqrtA = std::numeric_limits<double>::quiet_NaN(); },
         ZorvaneCheck::Implausible},
        {"toa 0", [](ZorvaneGpsRecord& r) { r.toa = 0; }, ZorvaneCheck::Usable},
        {"toa 602112", [](ZorvaneGpsRecord& r) { r.toa = 602112; }, ZorvaneCheck::Usable},
        {"toa 602113", [](ZorvaneGpsRecord& r) { r.toa = 602113; }, ZorvaneCheck::Implausible},
        {"toa negative", [](ZorvaneGpsRecord& r) { r.toa = -1; }, ZorvaneCheck::Implausible},
        {"inclination 0.2299", [](ZorvaneGpsRecord& r) { r.inclination = 0.2299f; },
         ZorvaneCheck::Implausible},
        {"inclination 0.3701", [](ZorvaneGpsRecord& r) { r.inclination = 0.3701f; },
         ZorvaneCheck::Implausible},
        {"inclination 0.2301", [](ZorvaneGpsRecord& r) { r.inclination = 0.2301f; }, ZorvaneCheck::Usable},
        {"right ascension -1", [](ZorvaneGpsRecord& r) { r.rightAscension = -1; }, ZorvaneCheck::Usable},
        {"right ascension beyond -1",
         [](ZorvaneGpsRecord& r) { r.rightAscension = std::nextafter(-1.0, -2.0); },
         ZorvaneCheck::Implausible},
        {"argument of perigee beyond 1", [](ZorvaneGpsRecord& r) { r.argPerigee = 1.0000001; },
         ZorvaneCheck::Implausible},
        {"mean anomaly beyond 1", [](ZorvaneGpsRecord& r) { r.meanAnomaly = -1.5; },
         ZorvaneCheck::Implausible},
        {"mean anomaly NaN",
         [](ZorvaneGpsRecord& r) { r.meanAnomaly = std::numeric_limits<double>::quiet_NaN(); },
         ZorvaneCheck::Implausible},
        {"reference week negative", [](ZorvaneGpsRecord& r) { r.referenceWeek = -1; },
         ZorvaneCheck::Implausible},
        {"flag 63", [](ZorvaneGpsRecord& r) { r.flag = kZorvaneFlagNotUsable; }, ZorvaneCheck::NotUsable},
        {"flag 62", [](ZorvaneGpsRecord& r) { r.flag = 62; }, ZorvaneCheck::Usable},
        {"health 1", [](ZorvaneGpsRecord& r) { r.health = 1; }, ZorvaneCheck::NotUsable},
        {"health negative", [](ZorvaneGpsRecord& r) { r.health = -1; }, ZorvaneCheck::NotUsable},
        {"flag 63 and implausible", [](ZorvaneGpsRecord& r) { r.flag = 63, r.toa = -5; },
         ZorvaneCheck::Implausible},
    };
    for (const Row& row : rows) {
        ZorvaneGpsRecord r = GoodRecord();
        row.change(r);
        EXPECT_EQ(Check(r), row.check) << row.name;
    }
}

TEST(CZorvaneAlmanacFile, NegativeEccentricityPassesAsZero)
{
    ZorvaneGpsRecord r = GoodRecord();
    r.eccentricity = -0.02f;
    EXPECT_EQ(CheckGpsRecord(r), ZorvaneCheck::Usable);
    // The clamp changes the record itself, not just the verdict.
    EXPECT_EQ(r.eccentricity, 0.0f);
}

TEST(CZorvaneAlmanacFile, FlaggedOrUnhealthySatelliteIsNotValidInTheSet)
{
    ZorvaneGpsRecord flagged = GoodRecord();
    flagged.flag = kZorvaneFlagNotUsable;
    ZorvaneGpsRecord unhealthy = GoodRecord();
    unhealthy.health = 63;
    ZorvaneGpsRecord implausible = GoodRecord();
    // toa -1 makes this record implausible; the raw 0x33 week shows whether week resolution ran.
    implausible.almanacWeek = 0x33;
    implausible.toa = -1;
    CZorvaneAlmanacFile file;
    const auto bytes = EncodeFile({flagged, unhealthy, implausible});
    file.ReadBytes(bytes.data(), bytes.size());
    EXPECT_EQ(file.Status(0), ZorvaneStatus::NotUsable);
    EXPECT_EQ(file.Status(1), ZorvaneStatus::NotUsable);
    // An implausible record gets NoRecord like an empty slot, while flagged and unhealthy records
    // count as NotUsable.
    EXPECT_EQ(file.Status(2), ZorvaneStatus::NoRecord);
    const GpsAlmanacSet set = file.ToAlmanacSet();
    EXPECT_EQ(set.slots[0].valid, 0);
    EXPECT_EQ(set.slots[0].week, 1296); // resolved: the record passed the checks
    EXPECT_EQ(set.slots[1].valid, 0);
    // An invalid slot still carries the record's fields, here its health.
    EXPECT_EQ(set.slots[1].health, 63);
    EXPECT_EQ(set.slots[2].valid, 0);
    EXPECT_EQ(set.slots[2].week, 0x33); // the checks stopped before the week
}

TEST(CZorvaneAlmanacFile, StateFollowsTheFileLength)
{
    struct Row {
        std::size_t size;
        ZorvaneState state;
    };
    const std::vector<std::uint8_t> full = EncodeFile({GoodRecord()}, 2000);
    // Below 2240 bytes the GPS part is short and no record survives; 2240 bytes or more, up to the
    // whole encoded file, complete it.
    for (const Row& row : {Row{0, ZorvaneState::GpsPartShort}, Row{2239, ZorvaneState::GpsPartShort},
                           Row{2240, ZorvaneState::Complete}, Row{3200, ZorvaneState::Complete},
                           Row{full.size(), ZorvaneState::Complete}}) {
        CZorvaneAlmanacFile file;
        file.ReadBytes(full.data(), row.size);
        EXPECT_EQ(file.State(), row.state) << row.size;
        EXPECT_EQ(file.Status(0),
                  row.state == ZorvaneState::Complete ? ZorvaneStatus::Usable : ZorvaneStatus::NoRecord)
            << row.size;
    }
}

TEST(CZorvaneAlmanacFile, ReadsAFileAndClearsTheLastResult)
{
    ScratchFolder folder;
    const auto good = EncodeFile({GoodRecord()}, 0);
    const std::string path = folder.Write("a2240.bin", std::string(good.begin(), good.end()));
    CZorvaneAlmanacFile file;
    file.Read(path);
    EXPECT_EQ(file.State(), ZorvaneState::Complete);
    EXPECT_EQ(file.Status(0), ZorvaneStatus::Usable);

    // A short file after a good one: the earlier usable record does not survive.
    file.Read(folder.Write("short.bin", std::string(good.begin(), good.begin() + 2239)));
    EXPECT_EQ(file.State(), ZorvaneState::GpsPartShort);
    EXPECT_EQ(file.Status(0), ZorvaneStatus::NoRecord);

    file.Read(path);
    // A failed open right after a good read also clears the records and reports ENOENT through
    // OpenError.
    file.Read(folder.Path("missing").string());
    EXPECT_EQ(file.State(), ZorvaneState::OpenFailed);
    EXPECT_EQ(file.OpenError(), ENOENT);
    EXPECT_EQ(file.Status(0), ZorvaneStatus::NoRecord);
}
