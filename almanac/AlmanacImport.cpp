#include "almanac/AlmanacImport.h"

#include "almanac/CDecodeMBinGpsData.h"
#include "almanac/CDecodeMVarGpsData.h"
#include "almanac/CDecodeSemGpsData.h"
#include "almanac/CDecodeYumaGpsData.h"
#include "almanac/CMBinDataFile.h"
#include "almanac/CMVarDataFile.h"
#include "almanac/CSemDataFile.h"
#include "almanac/CYumaDataFile.h"
#include "almanac/CZorvaneAlmanacFile.h"
#include "almanac/GalileoAlmanacXml.h"
#include "almanac/GlonassAlmanacFile.h"
#include "almanac/GpsCalendar.h"
#include "almanac/NoticeText.h"
#include "almanac/YumaLikeAlmanac.h"
#include "base/Printf.h"
#include "base/RegularFile.h"
#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace
{

constexpr std::size_t kGuessBytes = 1000;
// The other systems' files are told apart by more of their text: a YUMA-like block is 500 bytes.
constexpr std::size_t kOrbitGuessBytes = 4096;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kHighestTextByte = 127;

// The readers and decoders of the record formats, indexed by import type; ZORVANE files have none.
template <typename T, typename Base> std::unique_ptr<Base> Make()
{
    return std::make_unique<T>();
}

using ReaderFactory = std::unique_ptr<CDataFile> (*)();
using DecoderFactory = std::unique_ptr<CDecodeGpsData> (*)();

constexpr std::array<ReaderFactory, 5> kReaders = {
    nullptr,
    Make<CMVarDataFile, CDataFile>,
    Make<CMBinDataFile, CDataFile>,
    Make<CSemDataFile, CDataFile>,
    Make<CYumaDataFile, CDataFile>,
};

constexpr std::array<DecoderFactory, 5> kDecoders = {
    nullptr,
    Make<CDecodeMVarGpsData, CDecodeGpsData>,
    Make<CDecodeMBinGpsData, CDecodeGpsData>,
    Make<CDecodeSemGpsData, CDecodeGpsData>,
    Make<CDecodeYumaGpsData, CDecodeGpsData>,
};

struct SemHeader {
    std::uint16_t week = 0;
    std::uint32_t toa = 0;
};

// The week and time of applicability of a SEM header, when they are ones an almanac can have.
std::optional<SemHeader> ReadSemHeader(const char* block, unsigned length,
                                       const WeekRolloverSettings& rollover)
{
    unsigned week = 0;
    unsigned long toa = 0;
    if (!ParseSemHeader(block, length, &week, &toa) || !IsAlmanacWeek(week, rollover) || !IsTimeOfWeek(toa))
        return std::nullopt;
    return SemHeader{ResolveAlmanacWeek(static_cast<std::uint16_t>(week), rollover),
                     static_cast<std::uint32_t>(toa)};
}

// Gives a decoded almanac its full week: a SEM almanac the header's week and time, a YUMA almanac its
// own week resolved. False when the almanac cannot be dated.
bool DateAlmanac(GpsAlmanac& almanac, ImportType type, const std::optional<SemHeader>& header,
                 const WeekRolloverSettings& rollover)
{
    if (type == ImportType::Sem) {
        if (!header)
            return false;
        almanac.week = header->week;
        almanac.toa = header->toa;
    } else if (type == ImportType::Yuma) {
        if (!IsAlmanacWeek(almanac.week, rollover))
            return false;
        almanac.week = ResolveAlmanacWeek(almanac.week, rollover);
    }
    return true;
}

// Blank lines between and after the blocks of a text are no record.
bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

long CountValid(const GpsAlmanacSet& set)
{
    return static_cast<long>(
        std::count_if(set.slots.begin(), set.slots.end(), [](const GpsAlmanac& a) { return a.valid != 0; }));
}

ImportResult ImportZorvaneFile(const std::string& path)
{
    ImportResult result;
    CZorvaneAlmanacFile file;
    file.Read(path);
    if (file.State() == ZorvaneState::OpenFailed)
        result.errorText = FileOpenErrorText(path, file.OpenError());
    if (file.State() != ZorvaneState::Complete)
        return result;
    result.set = file.ToAlmanacSet();
    // A record the image's own checks let through can still hold no orbit a GPS satellite can have.
    for (std::size_t i = 0; i < result.set.slots.size(); ++i) {
        GpsAlmanac& a = result.set.slots[i];
        if (a.valid != 0 && !IsPlausibleAlmanac(a)) {
            a.valid = 0;
            if (result.skipped++ == 0)
                result.damageOffset = i * CZorvaneAlmanacFile::kGpsRecordSize;
        }
    }
    result.count = CountValid(result.set);
    return result;
}

// Another system's orbit file, known by the marks of its format at its start.
std::optional<ImportType> GuessOrbitFileType(std::string_view head)
{
    if (const std::optional<NoticeSource> notices = NoticeSourceOfText(head)) {
        constexpr std::array<ImportType, 3> kNoticeTypes = {ImportType::Nanu, ImportType::Nagu,
                                                            ImportType::Naqu};
        return kNoticeTypes[static_cast<std::size_t>(*notices)];
    }
    constexpr std::string_view kGzipMagic = "\x1f\x8b";
    constexpr std::string_view kRinexLabel = "RINEX VERSION / TYPE";
    if (head.starts_with(kGzipMagic) ||
        head.substr(0, head.find('\n')).find(kRinexLabel) != std::string_view::npos)
        return ImportType::Rinex;
    if (LooksLikeGalileoAlmanacXml(head))
        return ImportType::GalileoXml;
    if (LooksLikeGlonassAlmanac(head))
        return ImportType::GlonassAlmanac;
    switch (YumaLikeAlmanacSystem(head).value_or(GnssSystem::Gps)) {
    case GnssSystem::BeiDou:
        return ImportType::BeiDouAlmanac;
    case GnssSystem::Navic:
        return ImportType::NavicAlmanac;
    default:
        return std::nullopt;
    }
}

// A file of a ZORVANE image's size is one when its GPS part holds a record that passes the reader's
// checks; any other content of that size is left to the other kinds. A file of the GPS part's size
// alone is taken whatever it holds.
bool LooksLikeZorvaneImage(std::uint64_t length, std::span<const std::uint8_t> head)
{
    if (length == CZorvaneAlmanacFile::kGpsPartSize)
        return true;
    if (length != CZorvaneAlmanacFile::kFileSize || head.size() < CZorvaneAlmanacFile::kGpsPartSize)
        return false;
    CZorvaneAlmanacFile image;
    image.ReadBytes(head.data(), CZorvaneAlmanacFile::kGpsPartSize);
    for (int i = 0; i < kSatelliteCount; ++i) {
        if (image.Status(i) != ZorvaneStatus::NoRecord)
            return true;
    }
    return false;
}

// Whether a line of the text starts with the label "ID:" (white space before it allowed), as every
// YUMA satellite block has one and no SEM text does.
bool HasYumaIdLine(std::string_view text)
{
    constexpr std::string_view kIdLabel = "id:";
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        line.remove_prefix(std::min(line.find_first_not_of(" \t\r"), line.size()));
        if (line.size() >= kIdLabel.size() &&
            std::equal(kIdLabel.begin(), kIdLabel.end(), line.begin(), [](char label, char c) {
                return label == std::tolower(static_cast<unsigned char>(c));
            }))
            return true;
    }
    return false;
}

} // namespace

ImportType GuessImportType(const std::string& path, ImportType current)
{
    RegularFile file;
    if (!file.Open(path))
        return current;
    std::array<std::uint8_t, kOrbitGuessBytes> head{};
    const std::size_t got = file.Read(head.data(), head.size());
    if (file.Failed())
        return current;

    if (LooksLikeZorvaneImage(file.Length(), std::span(head).first(got)))
        return ImportType::Zorvane;
    const std::string_view text(reinterpret_cast<const char*>(head.data()), got);
    if (const std::optional<ImportType> orbits = GuessOrbitFileType(text))
        return *orbits;
    const auto bytes = std::span(head).first(std::min(got, kGuessBytes));
    if (std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b > kHighestTextByte; }))
        return ImportType::QrntBinary;
    if (std::find(bytes.begin(), bytes.end(), kEtx) != bytes.end())
        return ImportType::QrntAscii;
    return HasYumaIdLine(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
               ? ImportType::Yuma
               : ImportType::Sem;
}

ImportResult ImportAlmanacFile(const std::string& path, ImportType type, const WeekRolloverSettings& rollover,
                               ImportProgress& progress)
{
    if (type == ImportType::Zorvane)
        return ImportZorvaneFile(path);
    if (!IsGpsAlmanacType(type))
        return {}; // read by ImportOrbitFile

    const auto index = static_cast<std::size_t>(type);
    const std::unique_ptr<CDataFile> reader = kReaders[index]();
    const std::unique_ptr<CDecodeGpsData> decoder = kDecoders[index]();
    ImportResult result;
    if (!reader->Open(path, result.errorText))
        return result;
    progress.SetTitleText(Printf(LoadString(kIdsImporting), path.c_str()));
    result = ImportRecords(*reader, *decoder, type, rollover, progress);
    reader->Close();
    return result;
}

ImportResult ImportRecords(CDataFile& reader, CDecodeGpsData& decoder, ImportType type,
                           const WeekRolloverSettings& rollover, ImportProgress& progress)
{
    ImportResult result;
    const auto skip = [&result](std::uint64_t offset) {
        if (result.skipped++ == 0)
            result.damageOffset = offset;
    };
    std::optional<SemHeader> header;
    unsigned announced = 0;
    long records = 0;
    std::vector<char> record(kRecordBufferSize);

    progress.SetRange(reader.GetLength());
    progress.SetPos(reader.GetPosition());
    progress.SetCountText(Printf(LoadString(kIdsAlmanacsFound), result.count));
    for (;;) {
        if (progress.CheckAbort()) {
            result.aborted = true;
            break;
        }
        const std::uint64_t offset = reader.GetPosition();
        unsigned length = 0;
        const int code = reader.ReadRecord(record.data(), &length);
        if (code == kRecordEnd)
            break;
        length = std::min<unsigned>(length, kRecordBufferSize);

        if (code == kRecordHeader && type == ImportType::Sem) {
            header = ReadSemHeader(record.data(), length, rollover);
            announced = SemAnnouncedRecords(record.data(), length);
        } else if (code == kRecordAlmanac && !IsBlank(std::string_view(record.data(), length))) {
            ++records;
            GpsAlmanac almanac;
            const int slot = decoder.Decode(record.data(), length, &almanac);
            if (!DateAlmanac(almanac, type, header, rollover) || slot < 0 || slot >= kSatelliteCount ||
                !IsPlausibleAlmanac(almanac)) {
                skip(offset);
            } else {
                GpsAlmanac& target = result.set.slots[static_cast<std::size_t>(slot)];
                if (target.valid == 0) {
                    ++result.count;
                    progress.SetCountText(Printf(LoadString(kIdsAlmanacsFound), result.count));
                }
                target = almanac;
            }
        }
        progress.SetPos(reader.GetPosition());
    }
    const DroppedText& dropped = reader.Dropped();
    if (dropped.records > 0) {
        if (result.skipped == 0 || dropped.offset < result.damageOffset)
            result.damageOffset = dropped.offset;
        result.skipped += dropped.records;
        records += dropped.records;
    }
    // A file that ends short of what its header announced has lost the rest.
    if (!result.aborted && records < static_cast<long>(announced)) {
        const long missing = static_cast<long>(announced) - records;
        skip(reader.GetLength());
        result.skipped += missing - 1;
        result.endsShort = true;
    }
    return result;
}
