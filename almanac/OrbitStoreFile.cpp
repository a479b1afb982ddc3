#include "almanac/OrbitStoreFile.h"

#include "almanac/OrbitBounds.h"

#include "base/AtomicFile.h"
#include "base/LittleEndian.h"
#include "base/RegularFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <numbers>
#include <type_traits>

namespace
{

constexpr std::array<std::uint8_t, 7> kMagic = {'Z', 'E', 'L', 'T', 'O', 'R', 'B'};
// Version 2 adds the GPS almanac set; files of version 1 are still read.
constexpr std::uint8_t kFirstFormatVersion = 1;
constexpr std::uint8_t kFormatVersion = 2;
constexpr std::size_t kWordBytes = 4;
constexpr std::size_t kRealBytes = 8;
constexpr std::size_t kKindCount = 3;
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + kKindCount * kWordBytes;
constexpr std::size_t kLeapSecondsSize = 1 + kWordBytes;
constexpr std::size_t kCrcSize = kWordBytes;
constexpr std::size_t kSetFlagSize = 1;

// GPS minus UTC was 0 in 1980 and grows by well under one a year.
constexpr int kMaxLeapSeconds = 100;

// A number that cannot name a catalogued satellite is written as 0, which names none either, so
// that the byte never turns it into another satellite.
std::uint8_t NumberByte(int number)
{
    return number >= 0 && number <= 0xFF ? static_cast<std::uint8_t>(number) : 0;
}

// Writes the fields of a record into bytes sized for them.
class FieldWriter
{
  public:
    explicit FieldWriter(std::uint8_t* bytes) : next_(bytes) {}

    void Satellite(const SatelliteId& sat)
    {
        Byte(static_cast<std::uint8_t>(sat.system));
        Byte(NumberByte(sat.number));
    }
    void GlonassSlot(const int& slot) { Satellite(SatelliteId{GnssSystem::Glonass, slot}); }
    void Message(const NavMessage& message) { Byte(static_cast<std::uint8_t>(message)); }
    void Flag(const bool& flag) { Byte(flag ? 1 : 0); }
    void Bytes(std::span<const std::uint8_t> bytes)
    {
        std::copy(bytes.begin(), bytes.end(), next_);
        next_ += bytes.size();
    }
    void Integer(const int& value) { Word(static_cast<std::uint32_t>(value)); }
    void Word(const std::uint32_t& value)
    {
        LittleEndian::WriteU32(next_, value);
        next_ += kWordBytes;
    }
    void Real(const double& value)
    {
        LittleEndian::WriteF64(next_, value);
        next_ += kRealBytes;
    }

  private:
    void Byte(std::uint8_t value) { *next_++ = value; }

    std::uint8_t* next_;
};

// Counts the bytes the fields of a record take.
class FieldCounter
{
  public:
    constexpr void Satellite(const SatelliteId&) { size += 2; }
    constexpr void GlonassSlot(const int&) { size += 2; }
    constexpr void Message(const NavMessage&) { size += 1; }
    constexpr void Flag(const bool&) { size += 1; }
    constexpr void Integer(const int&) { size += kWordBytes; }
    constexpr void Word(const std::uint32_t&) { size += kWordBytes; }
    constexpr void Real(const double&) { size += kRealBytes; }

    std::size_t size = 0;
};

// Reads the fields of a record from bytes whose length has been checked. A byte that names no
// value of its field or a number that is not finite spoils the record.
class FieldReader
{
  public:
    explicit FieldReader(const std::uint8_t* bytes) : next_(bytes) {}

    bool Usable() const { return usable_; }
    const std::uint8_t* Next() const { return next_; }

    void Satellite(SatelliteId& sat)
    {
        const std::uint8_t system = Byte();
        const std::uint8_t number = Byte();
        if (system >= kGnssSystemCount)
            usable_ = false;
        else
            sat = SatelliteId{static_cast<GnssSystem>(system), number};
    }
    void GlonassSlot(int& slot)
    {
        SatelliteId sat;
        Satellite(sat);
        if (sat.system != GnssSystem::Glonass)
            usable_ = false;
        slot = sat.number;
    }
    void Message(NavMessage& message)
    {
        const std::uint8_t value = Byte();
        if (value > static_cast<std::uint8_t>(NavMessage::Cnv3))
            usable_ = false;
        message = static_cast<NavMessage>(value);
    }
    void Flag(bool& flag)
    {
        const std::uint8_t value = Byte();
        if (value > 1)
            usable_ = false;
        flag = value == 1;
    }
    void Integer(int& value)
    {
        std::uint32_t word = 0;
        Word(word);
        value = static_cast<std::int32_t>(word);
    }
    void Word(std::uint32_t& value)
    {
        value = LittleEndian::ReadU32(next_);
        next_ += kWordBytes;
    }
    void Real(double& value)
    {
        value = LittleEndian::ReadF64(next_);
        next_ += kRealBytes;
        if (!std::isfinite(value))
            usable_ = false;
    }

  private:
    std::uint8_t Byte() { return *next_++; }

    const std::uint8_t* next_;
    bool usable_ = true;
};

template <typename Record, typename Plain>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Plain>;

// The fields of each kind of record, in the file's order, listed once for writing and reading.
template <typename Io, RecordOf<KeplerRecord> Record> constexpr void Fields(Io& io, Record& k)
{
    io.Satellite(k.sat);
    io.Message(k.message);
    io.Real(k.reference);
    io.Real(k.referenceOfWeek);
    io.Real(k.semiMajorAxis);
    io.Real(k.eccentricity);
    io.Real(k.inclination);
    io.Real(k.rightAscension);
    io.Real(k.argPerigee);
    io.Real(k.meanAnomaly);
    io.Real(k.meanMotionDelta);
    io.Real(k.meanMotionDeltaRate);
    io.Real(k.semiMajorAxisRate);
    io.Real(k.inclinationRate);
    io.Real(k.rightAscensionRate);
    io.Real(k.cuc);
    io.Real(k.cus);
    io.Real(k.crc);
    io.Real(k.crs);
    io.Real(k.cic);
    io.Real(k.cis);
    io.Real(k.clockReference);
    io.Real(k.af0);
    io.Real(k.af1);
    io.Real(k.af2);
    io.Word(k.health);
    io.Flag(k.healthy);
    io.Real(k.validity);
}

template <typename Io, RecordOf<GlonassEphemeris> Record> constexpr void Fields(Io& io, Record& e)
{
    io.GlonassSlot(e.slot);
    io.Integer(e.frequencyChannel);
    io.Real(e.reference);
    io.Real(e.x);
    io.Real(e.y);
    io.Real(e.z);
    io.Real(e.vx);
    io.Real(e.vy);
    io.Real(e.vz);
    io.Real(e.ax);
    io.Real(e.ay);
    io.Real(e.az);
    io.Real(e.tauN);
    io.Real(e.gammaN);
    io.Word(e.health);
    io.Flag(e.healthy);
}

template <typename Io, RecordOf<GlonassAlmanac> Record> constexpr void Fields(Io& io, Record& a)
{
    io.GlonassSlot(a.slot);
    io.Integer(a.frequencyChannel);
    io.Word(a.health);
    io.Flag(a.healthy);
    io.Real(a.ascendingNodeTime);
    io.Real(a.ascendingNodeLongitude);
    io.Real(a.inclinationDelta);
    io.Real(a.draconicPeriodDelta);
    io.Real(a.draconicPeriodRate);
    io.Real(a.eccentricity);
    io.Real(a.argPerigee);
    io.Real(a.tau);
}

// Every record of a kind takes the same number of bytes.
template <typename Record>
constexpr std::size_t kRecordSize = [] {
    FieldCounter counter;
    const Record record{};
    Fields(counter, record);
    return counter.size;
}();

bool IsPlausibleLeapSeconds(int leapSeconds)
{
    return leapSeconds >= 0 && leapSeconds <= kMaxLeapSeconds;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    const uLong initial = crc32(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(crc32(initial, bytes.data(), static_cast<uInt>(bytes.size())));
}

std::size_t LargestFileSize()
{
    const std::size_t largestRecord =
        std::max({kRecordSize<KeplerRecord>, kRecordSize<GlonassEphemeris>, kRecordSize<GlonassAlmanac>});
    return kHeaderSize + kOrbitStoreRecordCap * largestRecord + kLeapSecondsSize + kSetFlagSize +
           kGpsAlmanacSetImageSize + kCrcSize;
}

template <typename Record> void WriteRecords(FieldWriter& writer, const std::vector<Record>& records)
{
    for (const Record& record : records)
        Fields(writer, record);
}

// Decodes `count` records from `next`, keeping the plausible ones; returns where they end.
template <typename Record>
const std::uint8_t* ReadRecords(const std::uint8_t* next, std::size_t count, std::vector<Record>& into)
{
    for (std::size_t i = 0; i < count; ++i) {
        FieldReader reader(next);
        Record record;
        Fields(reader, record);
        if (reader.Usable() && IsPlausible(record))
            into.push_back(record);
        next = reader.Next();
    }
    return next;
}

struct Counts {
    std::uint32_t kepler = 0;
    std::uint32_t glonassEphemerides = 0;
    std::uint32_t glonassAlmanacs = 0;

    std::uint64_t Total() const
    {
        return std::uint64_t{kepler} + std::uint64_t{glonassEphemerides} + std::uint64_t{glonassAlmanacs};
    }
    // Where the records and the leap seconds end; 64 bits hold it for any three 32-bit counts.
    std::uint64_t RecordsEnd() const
    {
        return kHeaderSize + std::uint64_t{kepler} * kRecordSize<KeplerRecord> +
               std::uint64_t{glonassEphemerides} * kRecordSize<GlonassEphemeris> +
               std::uint64_t{glonassAlmanacs} * kRecordSize<GlonassAlmanac> + kLeapSecondsSize;
    }
};

// The layout of a file whose magic, version, size and checksum are right.
struct Layout {
    Counts counts;
    std::optional<std::size_t> gpsSetAt; // where the GPS almanac set's images start
};

std::uint64_t FileSize(const Counts& counts, bool withSetFlag, bool withSet)
{
    return counts.RecordsEnd() + (withSetFlag ? kSetFlagSize : 0) + (withSet ? kGpsAlmanacSetImageSize : 0) +
           kCrcSize;
}

std::optional<Layout> CheckedLayout(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kHeaderSize + kLeapSecondsSize + kCrcSize ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return std::nullopt;
    const std::uint8_t version = bytes[kMagic.size()];
    if (version < kFirstFormatVersion || version > kFormatVersion)
        return std::nullopt;
    FieldReader header(bytes.data() + kMagic.size() + 1);
    Layout layout;
    Counts& counts = layout.counts;
    header.Word(counts.kepler);
    header.Word(counts.glonassEphemerides);
    header.Word(counts.glonassAlmanacs);
    if (counts.Total() > kOrbitStoreRecordCap)
        return std::nullopt;
    const bool withSetFlag = version >= kFormatVersion;
    if (withSetFlag) {
        const std::uint64_t flagAt = counts.RecordsEnd();
        if (flagAt >= bytes.size() || bytes[flagAt] > 1)
            return std::nullopt;
        if (bytes[flagAt] == 1)
            layout.gpsSetAt = static_cast<std::size_t>(flagAt + kSetFlagSize);
    }
    if (FileSize(counts, withSetFlag, layout.gpsSetAt.has_value()) != bytes.size())
        return std::nullopt;
    const std::span<const std::uint8_t> content = bytes.first(bytes.size() - kCrcSize);
    if (Crc32(content) != LittleEndian::ReadU32(bytes.data() + content.size()))
        return std::nullopt;
    return layout;
}

} // namespace

std::optional<std::vector<std::uint8_t>> EncodeOrbitStore(const OrbitStore& store)
{
    const OrbitData& data = store.orbits;
    if (data.kepler.size() + data.glonassEphemerides.size() + data.glonassAlmanacs.size() >
        kOrbitStoreRecordCap)
        return std::nullopt;
    const Counts counts{static_cast<std::uint32_t>(data.kepler.size()),
                        static_cast<std::uint32_t>(data.glonassEphemerides.size()),
                        static_cast<std::uint32_t>(data.glonassAlmanacs.size())};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FileSize(counts, true, store.gps.has_value())));
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    bytes[kMagic.size()] = kFormatVersion;
    FieldWriter writer(bytes.data() + kMagic.size() + 1);
    writer.Word(counts.kepler);
    writer.Word(counts.glonassEphemerides);
    writer.Word(counts.glonassAlmanacs);
    WriteRecords(writer, data.kepler);
    WriteRecords(writer, data.glonassEphemerides);
    WriteRecords(writer, data.glonassAlmanacs);
    writer.Flag(data.leapSeconds.has_value());
    writer.Integer(data.leapSeconds.value_or(0));
    writer.Flag(store.gps.has_value());
    if (store.gps)
        writer.Bytes(EncodeGpsAlmanacSet(*store.gps));
    writer.Word(Crc32(std::span<const std::uint8_t>(bytes).first(bytes.size() - kCrcSize)));
    return bytes;
}

bool DecodeOrbitStore(std::span<const std::uint8_t> bytes, OrbitStore& out)
{
    const std::optional<Layout> layout = CheckedLayout(bytes);
    if (!layout)
        return false;
    const Counts& counts = layout->counts;
    OrbitStore store;
    OrbitData& data = store.orbits;
    const std::uint8_t* next = bytes.data() + kHeaderSize;
    next = ReadRecords(next, counts.kepler, data.kepler);
    next = ReadRecords(next, counts.glonassEphemerides, data.glonassEphemerides);
    next = ReadRecords(next, counts.glonassAlmanacs, data.glonassAlmanacs);
    FieldReader leap(next);
    bool known = false;
    int leapSeconds = 0;
    leap.Flag(known);
    leap.Integer(leapSeconds);
    if (!leap.Usable())
        return false;
    if (known && IsPlausibleLeapSeconds(leapSeconds))
        data.leapSeconds = leapSeconds;
    if (layout->gpsSetAt) {
        store.gps.emplace();
        DecodeGpsAlmanacSet(bytes.subspan(*layout->gpsSetAt, kGpsAlmanacSetImageSize), *store.gps);
    }
    out = std::move(store);
    return true;
}

bool ReadOrbitStoreFile(const std::string& path, OrbitStore& out)
{
    const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, LargestFileSize());
    return bytes && DecodeOrbitStore(*bytes, out);
}

bool WriteOrbitStoreFile(const std::string& path, const OrbitStore& store)
{
    const std::optional<std::vector<std::uint8_t>> bytes = EncodeOrbitStore(store);
    return bytes && WriteStoreFile(path, *bytes);
}
