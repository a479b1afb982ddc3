#include "almanac/AlmanacImport.h"

#include "almanac/CDecodeMBinGpsData.h"
#include "almanac/CDecodeMVarGpsData.h"
#include "almanac/CDecodeSemGpsData.h"
#include "almanac/CMBinDataFile.h"
#include "almanac/CMVarDataFile.h"
#include "almanac/CSemDataFile.h"
#include "almanac/CZorvaneAlmanacFile.h"
#include "base/Printf.h"
#include "base/RegularFile.h"
#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace
{

constexpr std::size_t kGuessBytes = 1000;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kHighestTextByte = 127;

// The readers and decoders of the record formats, indexed by import type; ZORVANE files have none.
template <typename T, typename Base> std::unique_ptr<Base> Make()
{
    return std::make_unique<T>();
}

using ReaderFactory = std::unique_ptr<CDataFile> (*)();
using DecoderFactory = std::unique_ptr<CDecodeGpsData> (*)();

constexpr std::array<ReaderFactory, 4> kReaders = {
    nullptr,
    Make<CMVarDataFile, CDataFile>,
    Make<CMBinDataFile, CDataFile>,
    Make<CSemDataFile, CDataFile>,
};

constexpr std::array<DecoderFactory, 4> kDecoders = {
    nullptr,
    Make<CDecodeMVarGpsData, CDecodeGpsData>,
    Make<CDecodeMBinGpsData, CDecodeGpsData>,
    Make<CDecodeSemGpsData, CDecodeGpsData>,
};

struct SemHeader {
    std::uint16_t week = 0;
    std::uint32_t toa = 0;
};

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
    // A record the checks let through can still hold numbers that place no satellite.
    for (GpsAlmanac& a : result.set.slots) {
        if (a.valid != 0 && !IsPlausibleAlmanac(a))
            a.valid = 0;
    }
    result.count = CountValid(result.set);
    return result;
}

} // namespace

ImportType GuessImportType(const std::string& path, ImportType current)
{
    RegularFile file;
    if (!file.Open(path))
        return current;
    std::array<std::uint8_t, kGuessBytes> head{};
    const std::size_t got = file.Read(head.data(), head.size());
    if (file.Failed())
        return current;

    if (file.Length() == CZorvaneAlmanacFile::kGpsPartSize)
        return ImportType::Zorvane;
    const auto bytes = std::span(head).first(got);
    if (std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b > kHighestTextByte; }))
        return ImportType::QrntBinary;
    if (std::find(bytes.begin(), bytes.end(), kEtx) != bytes.end())
        return ImportType::QrntAscii;
    return ImportType::Sem;
}

ImportResult ImportAlmanacFile(const std::string& path, ImportType type, const WeekRolloverSettings& rollover,
                               ImportProgress& progress)
{
    if (type == ImportType::Zorvane)
        return ImportZorvaneFile(path);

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
    std::optional<SemHeader> header;
    std::vector<char> record(kRecordBufferSize);

    progress.SetRange(reader.GetLength());
    progress.SetPos(reader.GetPosition());
    progress.SetCountText(Printf(LoadString(kIdsAlmanacsFound), result.count));
    for (;;) {
        if (progress.CheckAbort()) {
            result.aborted = true;
            break;
        }
        unsigned length = 0;
        const int code = reader.ReadRecord(record.data(), &length);
        if (code == kRecordEnd)
            break;
        length = std::min<unsigned>(length, kRecordBufferSize);

        if (code == kRecordHeader && type == ImportType::Sem) {
            unsigned week = 0;
            unsigned long toa = 0;
            if (ParseSemHeader(record.data(), length, &week, &toa))
                header = SemHeader{
                    ApplyWeekRollover(static_cast<std::uint16_t>(week), rollover.limit, rollover.add),
                    static_cast<std::uint32_t>(toa)};
        } else if (code == kRecordAlmanac) {
            GpsAlmanac almanac;
            const int slot = decoder.Decode(record.data(), length, &almanac);
            // PRNs outside 1..32 and records whose numbers place no satellite are skipped.
            if (slot >= 0 && slot < kSatelliteCount && IsPlausibleAlmanac(almanac)) {
                GpsAlmanac& target = result.set.slots[static_cast<std::size_t>(slot)];
                if (target.valid == 0) {
                    ++result.count;
                    progress.SetCountText(Printf(LoadString(kIdsAlmanacsFound), result.count));
                }
                target = almanac;
                if (header) {
                    target.week = header->week;
                    target.toa = header->toa;
                }
            }
        }
        progress.SetPos(reader.GetPosition());
    }
    return result;
}
