#include "almanac/OrbitStoreFile.h"
#include "ImportTestSupport.h"
#include "almanac/AlmanacImport.h"
#include "almanac/SilentImportProgress.h"
#include "base/FileLock.h"
#include "base/LittleEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace ImportTestSupport;

namespace
{

using Bytes = std::vector<std::uint8_t>;
using Limits = std::numeric_limits<double>;

constexpr std::size_t kHeaderSize = 20;  // magic, version, three counts
constexpr std::size_t kTrailerSize = 10; // leap seconds flag and value, GPS set flag, CRC-32

// Every field of each record, to compare records whole.
auto Fields(const KeplerRecord& k)
{
    return std::tuple(k.sat, k.message, k.reference, k.referenceOfWeek, k.semiMajorAxis, k.eccentricity,
                      k.inclination, k.rightAscension, k.argPerigee, k.meanAnomaly, k.meanMotionDelta,
                      k.meanMotionDeltaRate, k.semiMajorAxisRate, k.inclinationRate, k.rightAscensionRate,
                      k.cuc, k.cus, k.crc, k.crs, k.cic, k.cis, k.clockReference, k.af0, k.af1, k.af2,
                      k.health, k.healthy, k.validity);
}
auto Fields(const GlonassEphemeris& e)
{
    return std::tuple(e.slot, e.frequencyChannel, e.reference, e.x, e.y, e.z, e.vx, e.vy, e.vz, e.ax, e.ay,
                      e.az, e.tauN, e.gammaN, e.health, e.healthy);
}
auto Fields(const GlonassAlmanac& a)
{
    return std::tuple(a.slot, a.frequencyChannel, a.health, a.healthy, a.ascendingNodeTime,
                      a.ascendingNodeLongitude, a.inclinationDelta, a.draconicPeriodDelta,
                      a.draconicPeriodRate, a.eccentricity, a.argPerigee, a.tau);
}

template <typename Record>
void ExpectSameRecords(const std::vector<Record>& actual, const std::vector<Record>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(Fields(actual[i]), Fields(expected[i])) << "record " << i;
}

void ExpectSameData(const OrbitData& actual, const OrbitData& expected)
{
    ExpectSameRecords(actual.kepler, expected.kepler);
    ExpectSameRecords(actual.glonassEphemerides, expected.glonassEphemerides);
    ExpectSameRecords(actual.glonassAlmanacs, expected.glonassAlmanacs);
    EXPECT_EQ(actual.leapSeconds, expected.leapSeconds);
}

// A broadcast ephemeris on an orbit of its system (a medium orbit; NavIC's inclined geosynchronous
// one), every other field its own value within what its message carries, some of them the smallest
// doubles.
KeplerRecord Ephemeris(SatelliteId sat = {GnssSystem::Galileo, 24})
{
    KeplerRecord k;
    k.sat = sat;
    k.message = NavMessage::Cnv3;
    k.reference = 1.4e9;
    k.referenceOfWeek = 345600;
    const bool navic = sat.system == GnssSystem::Navic;
    k.semiMajorAxis = navic ? 42164137.5 : sat.system == GnssSystem::Gps ? 26560137.5 : 29600137.5;
    k.eccentricity = 0.000231;
    k.inclination = navic ? 0.5061 : 0.9712;
    k.rightAscension = -2.31;
    k.argPerigee = 1.07;
    k.meanAnomaly = -0.42;
    k.meanMotionDelta = 3.1e-9;
    k.meanMotionDeltaRate = -Limits::denorm_min();
    k.semiMajorAxisRate = 0.0123;
    k.inclinationRate = -4.5e-10;
    k.rightAscensionRate = -5.6e-9;
    k.cuc = 1.1e-6;
    k.cus = 2.2e-6;
    k.crc = 187.5;
    k.crs = -31.25;
    k.cic = 3.3e-8;
    k.cis = -4.4e-8;
    k.clockReference = 1.4e9 + 30;
    k.af0 = -9.765625e-4;
    k.af1 = 3.637978807091713e-12;
    k.af2 = Limits::min();
    k.health = 0xFFFFFFFFu;
    k.healthy = false;
    k.validity = 14400;
    return k;
}

GlonassEphemeris StateVector(int slot = 12)
{
    GlonassEphemeris e;
    e.slot = slot;
    e.frequencyChannel = -7;
    e.reference = 1.4e9 + 900;
    e.x = -14'000'000.5;
    e.y = 9'500'000.25;
    e.z = 18'000'000.125;
    e.vx = 1234.5;
    e.vy = -2345.6;
    e.vz = 345.7;
    e.ax = 9.3e-7;
    e.ay = -1.86e-6;
    e.az = Limits::denorm_min();
    e.tauN = -1.2e-4;
    e.gammaN = 1.8e-12;
    e.health = 0x80000001u;
    e.healthy = false;
    return e;
}

GlonassAlmanac GlonassAlmanacRecord(int slot = 7)
{
    GlonassAlmanac a;
    a.slot = slot;
    a.frequencyChannel = 6;
    a.health = 1;
    a.healthy = true;
    a.ascendingNodeTime = 1.4e9 + 33000.5;
    a.ascendingNodeLongitude = -2.9;
    a.inclinationDelta = 0.0121;
    a.draconicPeriodDelta = -2656.25;
    a.draconicPeriodRate = 4.8e-4;
    a.eccentricity = 0.00071;
    a.argPerigee = 2.71;
    a.tau = -3.9e-5;
    return a;
}

OrbitData Sample()
{
    OrbitData data;
    KeplerRecord gps = Ephemeris({GnssSystem::Gps, 5});
    gps.message = NavMessage::Lnav;
    gps.healthy = true;
    gps.health = 0;
    data.kepler = {Ephemeris(), gps, Ephemeris({GnssSystem::Navic, 14})};
    data.glonassEphemerides = {StateVector(), StateVector(1)};
    data.glonassAlmanacs = {GlonassAlmanacRecord(), GlonassAlmanacRecord(32)};
    data.leapSeconds = 18;
    return data;
}

// What a reader is given to fill; it must come back unchanged from a refused file.
OrbitData Sentinel()
{
    OrbitData data;
    data.kepler = {Ephemeris({GnssSystem::BeiDou, 30})};
    data.leapSeconds = 17;
    return data;
}

// CRC-32 as ISO-HDLC defines it (reflected polynomial 0xEDB88320, inverted start and end), from a
// table built bit by bit, independent of the library the program uses.
std::uint32_t ReferenceCrc32(const std::uint8_t* bytes, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            std::uint32_t crc = i;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
            entries[i] = crc;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFFu];
    return ~crc;
}

// The bytes with their checksum made right again, so that only the change under test is wrong.
void Reseal(Bytes& bytes)
{
    const std::size_t content = bytes.size() - 4;
    LittleEndian::WriteU32(bytes.data() + content, ReferenceCrc32(bytes.data(), content));
}

// A GPS almanac set as a real SEM file gives it.
GpsAlmanacSet RealGpsSet()
{
    SilentImportProgress progress;
    const ImportResult sem =
        ImportAlmanacFile(std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt",
                          ImportType::Sem, WeekRolloverSettings{}, progress);
    EXPECT_EQ(sem.count, 31);
    return sem.set;
}

Bytes Encoded(const OrbitStore& store)
{
    const std::optional<Bytes> bytes = EncodeOrbitStore(store);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(Bytes{});
}

std::string ToText(const Bytes& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(OrbitStoreFile, RoundTripsEveryFieldOfEveryKind)
{
    OrbitData withoutLeapSeconds = Sample();
    withoutLeapSeconds.leapSeconds.reset();
    for (const OrbitData& data : {Sample(), withoutLeapSeconds, OrbitData{}}) {
        for (const std::optional<GpsAlmanacSet>& gps :
             {std::optional<GpsAlmanacSet>(), std::optional(RealGpsSet())}) {
            ScratchFolder folder;
            const std::string path = folder.Path("orbits.dat").string();
            ASSERT_TRUE(WriteOrbitStoreFile(path, {data, gps}));
            OrbitStore back{Sentinel(), GpsAlmanacSet{}};
            ASSERT_TRUE(ReadOrbitStoreFile(path, back));
            ExpectSameData(back.orbits, data);
            EXPECT_EQ(back.gps, gps);
        }
    }
}

// Files of the first version, without a GPS almanac set, are still read.
TEST(OrbitStoreFile, ReadsAFileOfTheFirstVersion)
{
    Bytes bytes = Encoded({Sample(), std::nullopt});
    bytes[7] = 1;
    bytes.erase(bytes.end() - 5); // the GPS set flag, which the first version has not
    Reseal(bytes);
    OrbitStore out{Sentinel(), GpsAlmanacSet{}};
    ASSERT_TRUE(DecodeOrbitStore(bytes, out));
    ExpectSameData(out.orbits, Sample());
    EXPECT_FALSE(out.gps.has_value());
}

TEST(OrbitStoreFile, WritesTheDescribedLayout)
{
    const OrbitData data = Sample();
    const Bytes bytes = Encoded({data, std::nullopt});
    ASSERT_GT(bytes.size(), kHeaderSize + kTrailerSize);
    EXPECT_EQ(ToText(Bytes(bytes.begin(), bytes.begin() + 7)), "ZELTORB");
    EXPECT_EQ(bytes[7], 2);
    EXPECT_EQ(LittleEndian::ReadU32(bytes.data() + 8), data.kepler.size());
    EXPECT_EQ(LittleEndian::ReadU32(bytes.data() + 12), data.glonassEphemerides.size());
    EXPECT_EQ(LittleEndian::ReadU32(bytes.data() + 16), data.glonassAlmanacs.size());
    // The first Kepler record starts with its satellite and message.
    EXPECT_EQ(bytes[20], static_cast<std::uint8_t>(GnssSystem::Galileo));
    EXPECT_EQ(bytes[21], 24);
    EXPECT_EQ(bytes[22], static_cast<std::uint8_t>(NavMessage::Cnv3));
    EXPECT_EQ(LittleEndian::ReadF64(bytes.data() + 23), data.kepler[0].reference);
    const std::size_t content = bytes.size() - 4;
    EXPECT_EQ(bytes[content - 6], 1); // leap seconds known
    EXPECT_EQ(LittleEndian::ReadU32(bytes.data() + content - 5), 18u);
    EXPECT_EQ(bytes[content - 1], 0); // no GPS almanac set
    EXPECT_EQ(LittleEndian::ReadU32(bytes.data() + content), ReferenceCrc32(bytes.data(), content));

    // With a GPS almanac set, its 32 record images follow the flag, as the almanac store holds them.
    const GpsAlmanacSet set = RealGpsSet();
    const Bytes withSet = Encoded({data, set});
    ASSERT_EQ(withSet.size(), bytes.size() + kGpsAlmanacSetImageSize);
    EXPECT_EQ(withSet[content - 1], 1);
    const GpsAlmanacSetImage image = EncodeGpsAlmanacSet(set);
    EXPECT_TRUE(
        std::equal(image.begin(), image.end(), withSet.begin() + static_cast<std::ptrdiff_t>(content)));
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

TEST(OrbitStoreFile, RefusesADamagedFileAndLeavesTheDataAsItWas)
{
    const Bytes good = Encoded({Sample(), RealGpsSet()});
    const std::size_t content = good.size() - 4;
    const std::size_t setFlag = content - kGpsAlmanacSetImageSize - 1;
    const std::vector<Damage> damages = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"magic only", [](Bytes& b) { b.resize(8); }},
        {"truncated by one byte", [](Bytes& b) { b.pop_back(); }},
        {"truncated inside a record, resealed",
         [](Bytes& b) {
             b.erase(b.begin() + 100, b.begin() + 110);
             Reseal(b);
         }},
        {"one more byte, resealed",
         [](Bytes& b) {
             b.insert(b.end() - 4, 0);
             Reseal(b);
         }},
        {"a flipped byte in a record", [](Bytes& b) { b[40] ^= 0x01; }},
        {"a flipped byte in the leap seconds", [setFlag](Bytes& b) { b[setFlag - 3] ^= 0x80; }},
        {"a flipped byte in the GPS almanac set", [content](Bytes& b) { b[content - 100] ^= 0x01; }},
        {"a flipped byte in the checksum", [content](Bytes& b) { b[content] ^= 0x10; }},
        {"wrong magic, resealed",
         [](Bytes& b) {
             b[0] = 'X';
             Reseal(b);
         }},
        {"unknown version, resealed",
         [](Bytes& b) {
             b[7] = 3;
             Reseal(b);
         }},
        {"absurd count, resealed",
         [](Bytes& b) {
             LittleEndian::WriteU32(b.data() + 8, 0xFFFFFFFFu);
             Reseal(b);
         }},
        {"one record more than the file holds, resealed",
         [](Bytes& b) {
             LittleEndian::WriteU32(b.data() + 16, LittleEndian::ReadU32(b.data() + 16) + 1);
             Reseal(b);
         }},
        {"a leap seconds flag of 2, resealed",
         [setFlag](Bytes& b) {
             b[setFlag - 5] = 2;
             Reseal(b);
         }},
        {"a GPS set flag of 2, resealed",
         [setFlag](Bytes& b) {
             b[setFlag] = 2;
             Reseal(b);
         }},
        {"a GPS set flag of 0 before the set, resealed",
         [setFlag](Bytes& b) {
             b[setFlag] = 0;
             Reseal(b);
         }},
        {"the GPS set cut short, resealed",
         [content](Bytes& b) {
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(content - 82),
                     b.begin() + static_cast<std::ptrdiff_t>(content));
             Reseal(b);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Bytes bytes = good;
        damage.apply(bytes);
        ScratchFolder folder;
        OrbitStore out{Sentinel(), GpsAlmanacSet{}};
        EXPECT_FALSE(ReadOrbitStoreFile(folder.Write("orbits.dat", ToText(bytes)), out));
        ExpectSameData(out.orbits, Sentinel());
        EXPECT_EQ(out.gps, GpsAlmanacSet{});
    }
}

// Resealing alone leaves a file readable, so the refusals above are the changes' doing.
TEST(OrbitStoreFile, AResealedChangeIsRead)
{
    Bytes bytes = Encoded({Sample(), std::nullopt});
    bytes[21] = 11; // the first record's satellite number
    Reseal(bytes);
    OrbitStore out;
    ASSERT_TRUE(DecodeOrbitStore(bytes, out));
    ASSERT_EQ(out.orbits.kepler.size(), 3u);
    EXPECT_EQ(out.orbits.kepler[0].sat, (SatelliteId{GnssSystem::Galileo, 11}));
}

TEST(OrbitStoreFile, AMissingFileOrAFolderIsRefused)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path("folder"));
    for (const std::string name : {"missing.dat", "folder"}) {
        OrbitStore out{Sentinel(), std::nullopt};
        EXPECT_FALSE(ReadOrbitStoreFile(folder.Path(name).string(), out)) << name;
        ExpectSameData(out.orbits, Sentinel());
    }
}

struct Implausible {
    const char* name;
    std::function<void(OrbitData&)> spoil; // spoils the second record of one kind
};

TEST(OrbitStoreFile, DropsAnImplausibleRecordAndKeepsTheRest)
{
    const double nan = Limits::quiet_NaN();
    const double infinity = Limits::infinity();
    const std::vector<Implausible> cases = {
        {"orbit below 10,000 km", [](OrbitData& d) { d.kepler[1].semiMajorAxis = 9'999e3; }},
        {"orbit above 50,000 km", [](OrbitData& d) { d.kepler[1].semiMajorAxis = 50'001e3; }},
        {"eccentricity 0.5", [](OrbitData& d) { d.kepler[1].eccentricity = 0.5; }},
        {"negative eccentricity", [](OrbitData& d) { d.kepler[1].eccentricity = -1e-9; }},
        {"NaN harmonic", [nan](OrbitData& d) { d.kepler[1].cuc = nan; }},
        {"infinite clock", [infinity](OrbitData& d) { d.kepler[1].af0 = infinity; }},
        {"infinite validity", [infinity](OrbitData& d) { d.kepler[1].validity = -infinity; }},
        {"satellite 0", [](OrbitData& d) { d.kepler[1].sat.number = 0; }},
        {"G33",
         [](OrbitData& d) {
             d.kepler[1].sat = {GnssSystem::Gps, 33};
         }},
        {"a number beyond a byte", [](OrbitData& d) { d.kepler[1].sat.number = 256 + 5; }},
        {"a GLONASS Kepler record",
         [](OrbitData& d) {
             d.kepler[1].sat = {GnssSystem::Glonass, 5};
         }},
        {"unknown message", [](OrbitData& d) { d.kepler[1].message = static_cast<NavMessage>(200); }},
        {"state vector inside 10,000 km",
         [](OrbitData& d) { d.glonassEphemerides[1] = {.slot = 1, .x = 6e6, .y = 6e6, .z = 5e6}; }},
        {"state vector beyond 50,000 km", [](OrbitData& d) { d.glonassEphemerides[1].z = 50'001e3; }},
        {"NaN velocity", [nan](OrbitData& d) { d.glonassEphemerides[1].vz = nan; }},
        {"channel -8", [](OrbitData& d) { d.glonassEphemerides[1].frequencyChannel = -8; }},
        {"slot 33", [](OrbitData& d) { d.glonassEphemerides[1].slot = 33; }},
        {"almanac slot 0", [](OrbitData& d) { d.glonassAlmanacs[1].slot = 0; }},
        {"almanac channel 14", [](OrbitData& d) { d.glonassAlmanacs[1].frequencyChannel = 14; }},
        {"almanac eccentricity 0.5", [](OrbitData& d) { d.glonassAlmanacs[1].eccentricity = 0.5; }},
        // A period of 9,000 s is an orbit inside 10,000 km, one of 120,000 s beyond 50,000 km.
        {"almanac period too short", [](OrbitData& d) { d.glonassAlmanacs[1].draconicPeriodDelta = -34200; }},
        {"almanac period too long", [](OrbitData& d) { d.glonassAlmanacs[1].draconicPeriodDelta = 76800; }},
        {"infinite almanac clock", [infinity](OrbitData& d) { d.glonassAlmanacs[1].tau = infinity; }},
    };
    for (const Implausible& c : cases) {
        SCOPED_TRACE(c.name);
        const OrbitData good = Sample();
        OrbitData written = good;
        c.spoil(written);
        OrbitData expected = good;
        if (Fields(written.kepler[1]) != Fields(good.kepler[1]))
            expected.kepler.erase(expected.kepler.begin() + 1);
        if (Fields(written.glonassEphemerides[1]) != Fields(good.glonassEphemerides[1]))
            expected.glonassEphemerides.erase(expected.glonassEphemerides.begin() + 1);
        if (Fields(written.glonassAlmanacs[1]) != Fields(good.glonassAlmanacs[1]))
            expected.glonassAlmanacs.erase(expected.glonassAlmanacs.begin() + 1);

        OrbitStore out;
        ASSERT_TRUE(DecodeOrbitStore(Encoded({written, std::nullopt}), out));
        ExpectSameData(out.orbits, expected);
    }
}

// A flag byte other than 0 or 1 makes no value of the record.
TEST(OrbitStoreFile, DropsARecordWithAFlagByteOfNeitherZeroNorOne)
{
    OrbitData data;
    data.kepler = {Ephemeris(), Ephemeris({GnssSystem::Galileo, 3})};
    Bytes bytes = Encoded({data, std::nullopt});
    const std::size_t recordSize = (bytes.size() - kHeaderSize - kTrailerSize) / 2;
    bytes[kHeaderSize + recordSize - 9] = 2; // the healthy flag of the first, before its validity
    Reseal(bytes);
    OrbitStore out;
    ASSERT_TRUE(DecodeOrbitStore(bytes, out));
    ExpectSameRecords(out.orbits.kepler, {data.kepler[1]});
}

TEST(OrbitStoreFile, LeapSecondsOutsideZeroToAHundredAreTakenAsUnknown)
{
    for (const auto& [stored, read] : std::vector<std::pair<int, std::optional<int>>>{
             {0, 0}, {100, 100}, {-1, std::nullopt}, {101, std::nullopt}, {-2'000'000'000, std::nullopt}}) {
        OrbitData data = Sample();
        data.leapSeconds = stored;
        OrbitStore out;
        ASSERT_TRUE(DecodeOrbitStore(Encoded({data, std::nullopt}), out)) << stored;
        EXPECT_EQ(out.orbits.leapSeconds, read) << stored;
        EXPECT_EQ(out.orbits.kepler.size(), data.kepler.size());
    }
}

TEST(OrbitStoreFile, AFailedWriteLeavesThePreviousFile)
{
    ScratchFolder folder;
    // The lock file's name is the target's and 5 characters, the temporary file's the target's and
    // 8: with a name of 248 the lock can be had but the temporary file cannot be made.
    const std::string longName(248, 'o');
    OrbitData overCap;
    overCap.glonassAlmanacs.assign(kOrbitStoreRecordCap + 1, GlonassAlmanacRecord());
    struct Failure {
        std::string name;
        OrbitData data;
    };
    for (const Failure& failure : {Failure{"orbits.dat", overCap}, Failure{longName, Sample()}}) {
        SCOPED_TRACE(failure.name.size());
        const std::string path = folder.Path(failure.name).string();
        OrbitData previous;
        previous.glonassAlmanacs = {GlonassAlmanacRecord(3)};
        const std::string before = ToText(Encoded({previous, std::nullopt}));
        std::ofstream(path, std::ios::binary) << before;

        EXPECT_FALSE(WriteOrbitStoreFile(path, {failure.data, std::nullopt}));
        EXPECT_EQ(ReadWholeFile(path), before);
        OrbitStore back;
        ASSERT_TRUE(ReadOrbitStoreFile(path, back));
        ExpectSameData(back.orbits, previous);
    }
    EXPECT_FALSE(EncodeOrbitStore({overCap, std::nullopt}).has_value());
}

// A second instance's write waits while the first holds the store's lock.
TEST(OrbitStoreFile, WritesUnderTheStoreLock)
{
    ScratchFolder folder;
    const std::string path = folder.Path("orbits.dat").string();
    ASSERT_TRUE(WriteOrbitStoreFile(path, OrbitStore{}));
    const std::string before = ReadWholeFile(path);
    FileLock other;
    ASSERT_TRUE(other.Acquire(LockPathFor(path)));

    bool written = false;
    std::thread writer([&] { written = WriteOrbitStoreFile(path, {Sample(), std::nullopt}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadWholeFile(path), before);
    other.Release();
    writer.join();
    EXPECT_TRUE(written);
    OrbitStore back;
    ASSERT_TRUE(ReadOrbitStoreFile(path, back));
    ExpectSameData(back.orbits, Sample());
}

// The largest file the cap allows is within the bounded read; one record more is refused.
TEST(OrbitStoreFile, ReadsAFileOfAsManyRecordsAsTheCapAllows)
{
    OrbitData full;
    full.kepler.assign(kOrbitStoreRecordCap, Ephemeris());
    ScratchFolder folder;
    const std::string path = folder.Path("orbits.dat").string();
    ASSERT_TRUE(WriteOrbitStoreFile(path, {full, RealGpsSet()}));
    OrbitStore back;
    ASSERT_TRUE(ReadOrbitStoreFile(path, back));
    EXPECT_EQ(back.orbits.kepler.size(), kOrbitStoreRecordCap);
    EXPECT_EQ(Fields(back.orbits.kepler.back()), Fields(Ephemeris()));
    EXPECT_EQ(back.gps, RealGpsSet());

    Bytes over = Encoded({full, std::nullopt});
    const std::size_t recordSize = (over.size() - kHeaderSize - kTrailerSize) / kOrbitStoreRecordCap;
    over.insert(over.begin() + kHeaderSize, over.begin() + kHeaderSize,
                over.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + recordSize));
    LittleEndian::WriteU32(over.data() + 8, kOrbitStoreRecordCap + 1);
    Reseal(over);
    OrbitStore refused{Sentinel(), std::nullopt};
    EXPECT_FALSE(DecodeOrbitStore(over, refused));
    ExpectSameData(refused.orbits, Sentinel());
}

} // namespace
