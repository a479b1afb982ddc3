#include "almanac/RinexNavFile.h"

#include "almanac/GzipStream.h"
#include "almanac/RinexNavHeader.h"
#include "almanac/RinexNavLines.h"
#include "almanac/RinexNavMessage.h"
#include "almanac/RinexNavRecord.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr char kFrameMark = '>';
constexpr std::string_view kEphemerisFrame = "EPH";
// Orbit lines start with three blanks (version 2) or four; a record's first line with its
// satellite, and a version 4 frame line with '>'.
constexpr std::size_t kOrbitLineIndent = 3;
// SBAS, the one system of the navigation files a planner does not show.
constexpr char kSbasLetter = 'S';

constexpr const char* kSbasKind = "SBAS ephemerides";

// The records of a version 4 frame other than EPH, as the user knows them.
std::string FrameKindName(std::string_view kind)
{
    if (kind == "ION")
        return "ionosphere corrections";
    if (kind == "STO")
        return "system time offsets";
    if (kind == "EOP")
        return "earth orientation parameters";
    return std::string(kind) + " records";
}

// "NavIC L1NV ephemerides"
std::string MessageKindName(SatelliteId sat, std::string_view label)
{
    return std::string(SystemName(sat.system)) + " " + std::string(label) + " ephemerides";
}

// What became of a record. A short one has fewer orbit lines than its message: the file's end cut it
// off, or, before the end, it is damaged.
enum class Fate { Kept, Unused, Skipped, Short };

bool IsOrbitLine(std::string_view line)
{
    return line.substr(0, kOrbitLineIndent).find_first_not_of(' ') == std::string_view::npos;
}

// The next word of `text` after `pos`, moving `pos` past it.
std::string_view NextWord(std::string_view text, std::size_t& pos)
{
    const std::size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) {
        pos = text.size();
        return {};
    }
    const std::size_t end = std::min(text.find(' ', start), text.size());
    pos = end;
    return text.substr(start, end - start);
}

// Groups the lines after the header into records and reads each. Version 4 files put a frame line
// before each record ("> EPH G01 LNAV", "> STO C21 CNVX"): the label of an EPH frame names the
// message of the record that follows; the other frames (STO, EOP, ION) hold no orbit and are skipped
// with their lines.
class RecordReader
{
  public:
    RecordReader(const GzipStream& stream, RinexNavLines& lines, const RinexNavHeader& header,
                 RinexNavResult& result)
        : stream_(stream), lines_(lines), header_(header), result_(result)
    {
    }

    void ReadAll()
    {
        std::string_view line;
        while (!full_ && lines_.Next(line)) {
            const bool unended = !lines_.LastLineEnded();
            if (unended && stream_.GetEnd() != GzipStream::End::Complete) {
                // The data stopped inside this line: its fields cannot be trusted.
                result_.truncated = true;
                break;
            }
            ReadLine(line);
            // A last line without a line end is whole when it ends where one of its fields does; a
            // text that stops inside a field was cut there, and that record is not read.
            if (unended && recordOpen_ && !record_.LastLineEndsOnAField()) {
                result_.truncated = true;
                recordOpen_ = false;
            }
        }
        FinishRecord(true);
        CloseFrame(true);
    }

  private:
    void ReadLine(std::string_view line)
    {
        if (!line.empty() && line.front() == kFrameMark) {
            FinishRecord();
            OpenFrame(line);
        } else if (IsOrbitLine(line)) {
            if (recordOpen_)
                record_.AddOrbitLine(line);
        } else {
            FinishRecord();
            StartRecord(line);
        }
    }

    void OpenFrame(std::string_view line)
    {
        CloseFrame();
        std::size_t pos = 1;
        const std::string_view kind = NextWord(line, pos);
        const std::string_view satellite = NextWord(line, pos);
        const std::string_view label = NextWord(line, pos);
        if (kind != kEphemerisFrame) {
            Unused(FrameKindName(kind));
            return;
        }
        frameOpen_ = true;
        frameLine_ = lines_.LineNumber();
        frameSatellite_.assign(satellite);
        frameLabel_.assign(label);
    }

    // An EPH frame that no record followed: at the file's end, the end cut its record off.
    void CloseFrame(bool atEnd = false)
    {
        if (frameOpen_)
            Count(atEnd ? Fate::Short : Fate::Skipped, frameLine_, atEnd);
        frameOpen_ = false;
    }

    Fate Unused(const std::string& kind)
    {
        ++result_.recordsUnused;
        if (std::ranges::find(result_.unusedKinds, kind) == result_.unusedKinds.end())
            result_.unusedKinds.push_back(kind);
        return Fate::Unused;
    }

    void Count(Fate fate, long line, bool atEnd)
    {
        if (fate == Fate::Short && atEnd) {
            result_.truncated = true;
        } else if (fate == Fate::Skipped || fate == Fate::Short) {
            if (result_.recordsSkipped++ == 0)
                result_.firstSkippedLine = line;
        }
    }

    void StartRecord(std::string_view line)
    {
        record_.Start(line, header_.majorVersion);
        recordOpen_ = true;
        recordLine_ = lines_.LineNumber();
        recordFramed_ = frameOpen_;
        if (frameOpen_) {
            recordLabel_.swap(frameLabel_);
            frameMatches_ = frameSatellite_ == record_.SatelliteText();
            frameOpen_ = false;
        }
    }

    void FinishRecord(bool atEnd = false)
    {
        if (!recordOpen_)
            return;
        recordOpen_ = false;
        Count(Decode(), recordLine_, atEnd);
    }

    bool NamesSbas() const
    {
        const std::string_view text = record_.SatelliteText();
        return text.empty() || text.front() == ' ' ? header_.system == kSbasLetter
                                                   : text.front() == kSbasLetter;
    }

    Fate Decode()
    {
        if (NamesSbas())
            return Unused(kSbasKind);
        const std::optional<SatelliteId> sat = record_.Satellite(header_.system);
        if (!sat || (recordFramed_ && !frameMatches_))
            return Fate::Skipped;
        if (sat->system == GnssSystem::Glonass) {
            if (recordFramed_ && recordLabel_ != kGlonassFdmaLabel)
                return Unused(MessageKindName(*sat, recordLabel_));
            if (record_.OrbitLineCount() < kGlonassOrbitLines)
                return Fate::Short;
            std::optional<GlonassEphemeris> ephemeris =
                DecodeGlonass(record_, sat->number, header_.leapSeconds);
            return ephemeris ? Keep(result_.data.glonassEphemerides, *ephemeris) : Fate::Skipped;
        }
        const std::optional<NavMessage> message = recordFramed_
                                                      ? KeplerMessageOfLabel(sat->system, recordLabel_)
                                                      : ImpliedKeplerMessage(record_, *sat);
        if (!message)
            return Unused(MessageKindName(*sat, recordLabel_));
        if (record_.OrbitLineCount() < KeplerOrbitLines(*message))
            return Fate::Short;
        std::optional<KeplerRecord> kepler = DecodeKepler(record_, *sat, *message);
        return kepler ? Keep(result_.data.kepler, *kepler) : Fate::Skipped;
    }

    // A record past the cap ends the reading, as a cut file would.
    template <typename Record> Fate Keep(std::vector<Record>& records, const Record& record)
    {
        if (result_.recordsRead >= kRinexNavMaxRecords) {
            full_ = true;
            result_.truncated = true;
            return Fate::Kept;
        }
        records.push_back(record);
        ++result_.recordsRead;
        return Fate::Kept;
    }

    const GzipStream& stream_;
    RinexNavLines& lines_;
    const RinexNavHeader& header_;
    RinexNavResult& result_;
    RinexNavRecord record_;
    bool recordOpen_ = false;
    bool recordFramed_ = false;
    bool frameMatches_ = false;
    bool frameOpen_ = false;
    bool full_ = false;
    long recordLine_ = 0;
    long frameLine_ = 0;
    std::string frameSatellite_;
    std::string frameLabel_;
    std::string recordLabel_;
};

RinexNavResult ReadStream(GzipStream& stream)
{
    RinexNavResult result;
    RinexNavLines lines(stream);
    const RinexNavHeader header = ReadRinexNavHeader(lines);
    const GzipStream::End end = stream.GetEnd();
    if (!header.errorText.empty()) {
        if (end == GzipStream::End::Cut || end == GzipStream::End::Damaged)
            result.errorText =
                stream.IsCompressed() ? "The compressed file is damaged." : "The file could not be read.";
        else
            result.errorText = header.errorText;
        return result;
    }
    result.data.leapSeconds = header.leapSeconds;
    RecordReader(stream, lines, header, result).ReadAll();
    if (stream.GetEnd() != GzipStream::End::Complete)
        result.truncated = true;
    return result;
}

} // namespace

RinexNavResult ReadRinexNavFile(const std::string& path)
{
    GzipStream stream(kRinexNavMaxBytes);
    std::string error;
    if (!stream.OpenFile(path, error)) {
        RinexNavResult result;
        result.errorText = error;
        return result;
    }
    return ReadStream(stream);
}

RinexNavResult ReadRinexNavBytes(const std::uint8_t* data, std::size_t size)
{
    GzipStream stream(kRinexNavMaxBytes);
    stream.OpenMemory(data, size);
    return ReadStream(stream);
}
