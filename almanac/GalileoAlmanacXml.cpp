#include "almanac/GalileoAlmanacXml.h"

#include "almanac/AlmanacFileBytes.h"
#include "almanac/GpsCalendar.h"
#include "almanac/KeplerAlmanac.h"
#include "almanac/LeapSeconds.h"
#include "almanac/OrbitBounds.h"
#include "almanac/TextNumber.h"
#include "almanac/XmlTagScanner.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace
{

constexpr std::string_view kRootName = "signalData";
constexpr std::string_view kSatelliteName = "svAlmanac";
constexpr std::string_view kIssueDateName = "issueDate";
constexpr std::string_view kStatusPrefix = "status";
// The real files nest six deep; a text nested far deeper is no such file.
constexpr std::size_t kMaxDepth = 32;

constexpr double kNominalSqrtA = 5440.588203494;     // m^1/2
constexpr double kNominalInclination = 56.0 / 180.0; // semicircles
constexpr int kWeekModulus = 4;
constexpr long long kHighestStatus = 3;
constexpr std::string_view kNoIssueDate = "The Galileo almanac has no issue date to tell its week.";
constexpr std::string_view kNotGalileoXml = "The file is not a Galileo almanac XML.";
constexpr std::string_view kNoSatellite = "The Galileo almanac holds no usable satellite.";

enum class Field : std::size_t {
    Svid,
    SqrtADelta,
    Eccentricity,
    InclinationDelta,
    RightAscension,
    RightAscensionRate,
    ArgPerigee,
    MeanAnomaly,
    Af0,
    Af1,
    Toa,
    WeekModulo,
    Count
};

constexpr std::array<std::string_view, static_cast<std::size_t>(Field::Count)> kFieldNames = {
    "SVID", "aSqRoot", "ecc", "deltai", "omega0", "omegaDot", "w", "m0", "af0", "af1", "t0a", "wna"};

struct StatusBits {
    std::string_view name;
    int shift;
};

constexpr std::array<StatusBits, 3> kStatusBits = {{{"statusE1B", 1}, {"statusE5a", 4}, {"statusE5b", 7}}};

// The texts one <svAlmanac> gave, and its signal status folded as it came.
struct SatelliteTexts {
    std::array<std::optional<std::string_view>, static_cast<std::size_t>(Field::Count)> fields{};
    std::uint32_t health = 0;
    bool anyStatusSet = false;
    bool malformed = false;

    std::string_view operator[](Field f) const { return fields[static_cast<std::size_t>(f)].value_or(""); }
};

struct ScannedText {
    bool rootFound = false;
    std::optional<std::string_view> issueDate;
    long satellites = 0; // closed
    long cut = 0;        // cut short by the end of the text or a fault
    bool rootClosed = false;
};

bool IsBlank(std::string_view text)
{
    return TrimmedText(text).empty();
}

std::optional<std::size_t> FieldIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
        if (kFieldNames[i] == name)
            return i;
    }
    return std::nullopt;
}

void TakeStatus(std::string_view name, std::string_view text, SatelliteTexts& satellite)
{
    const std::optional<long long> status = ParseInteger(text);
    if (!status || *status < 0 || *status > kHighestStatus) {
        satellite.malformed = true;
        return;
    }
    satellite.anyStatusSet = satellite.anyStatusSet || *status != 0;
    for (const StatusBits& bits : kStatusBits) {
        if (bits.name == name)
            satellite.health |= static_cast<std::uint32_t>(*status) << bits.shift;
    }
}

// Gives the text of the innermost element `name` to the satellite being read.
void TakeText(std::string_view name, std::string_view text, SatelliteTexts& satellite)
{
    if (const std::optional<std::size_t> index = FieldIndex(name)) {
        std::optional<std::string_view>& field = satellite.fields[*index];
        satellite.malformed = satellite.malformed || field.has_value();
        field = text;
    } else if (name.starts_with(kStatusPrefix)) {
        TakeStatus(name, text, satellite);
    }
}

// One pass over the tags up to the first structural fault, handing each satellite's texts to
// `onSatellite` as its element closes. The satellites are not kept: the issue date, which they need,
// may come after them, and a text of many empty satellites would take far more memory as records.
template <typename OnSatellite> ScannedText ScanText(std::string_view text, OnSatellite onSatellite)
{
    ScannedText scanned;
    std::vector<std::string_view> open;
    std::optional<SatelliteTexts> satellite;
    XmlTagScanner scanner(text);
    for (XmlTagScanner::Piece piece = scanner.Next(); piece.kind != XmlTagScanner::Kind::Finished;
         piece = scanner.Next()) {
        using Kind = XmlTagScanner::Kind;
        if (piece.kind == Kind::Malformed)
            break;
        if (piece.kind == Kind::Text) {
            if (open.empty() || IsBlank(piece.text))
                continue;
            if (satellite)
                TakeText(open.back(), piece.text, *satellite);
            else if (open.back() == kIssueDateName && !scanned.issueDate)
                scanned.issueDate = piece.text;
            continue;
        }
        if (piece.kind == Kind::End) {
            if (open.empty() || open.back() != piece.name)
                break;
            open.pop_back();
            if (piece.name == kSatelliteName && satellite) {
                ++scanned.satellites;
                onSatellite(*satellite);
                satellite.reset();
            }
            continue;
        }
        // A start or empty tag: the root first, then only elements within it.
        if (open.empty() && (scanned.rootFound || piece.name != kRootName))
            break;
        scanned.rootFound = true;
        if (piece.kind == Kind::Empty)
            continue;
        if (open.size() == kMaxDepth)
            break;
        open.push_back(piece.name);
        if (piece.name == kSatelliteName) {
            // A satellite within a satellite spoils the outer one.
            if (satellite)
                satellite->malformed = true;
            else
                satellite.emplace();
        }
    }
    if (satellite)
        ++scanned.cut;
    scanned.rootClosed = scanned.rootFound && open.empty();
    return scanned;
}

// The fixed-width decimal number at text[pos, pos + count).
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count)
{
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (const char c : text.substr(pos, count)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "YYYY-MM-DD", optionally followed by "Thh:mm:ss", a fraction of the second and "Z": the UTC
// instant in seconds from 1980-01-06.
std::optional<double> ParseIssueDate(std::string_view text)
{
    constexpr std::size_t kDateLength = 10;
    constexpr std::size_t kDateTimeLength = 19;
    constexpr int kHoursPerDay = 24;
    constexpr int kMinutesPerHour = 60;
    constexpr int kMostSeconds = 60; // a leap second
    text = TrimmedText(text);
    const std::optional<int> year = Digits(text, 0, 4);
    const std::optional<int> month = Digits(text, 5, 2);
    const std::optional<int> day = Digits(text, 8, 2);
    if (!year || !month || !day || text.size() < kDateLength || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::optional<int> days = DaysFromGpsEpoch(*year, *month, *day);
    if (!days)
        return std::nullopt;
    double seconds = GpsDayStart(*days);
    if (text.size() == kDateLength)
        return seconds;

    const std::optional<int> hour = Digits(text, 11, 2);
    const std::optional<int> minute = Digits(text, 14, 2);
    const std::optional<int> second = Digits(text, 17, 2);
    if (!hour || !minute || !second || text.size() < kDateTimeLength || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || *hour >= kHoursPerDay || *minute >= kMinutesPerHour || *second > kMostSeconds)
        return std::nullopt;
    std::string_view rest = text.substr(kDateTimeLength);
    if (rest.ends_with('Z'))
        rest.remove_suffix(1);
    if (!rest.empty()) {
        // A fraction of the second: '.' and digits.
        if (rest.size() < 2 || rest[0] != '.' ||
            rest.find_first_not_of("0123456789", 1) != std::string_view::npos)
            return std::nullopt;
        seconds += *ParseFiniteDouble(rest);
    }
    return seconds + (*hour * kMinutesPerHour + *minute) * kMinutesPerHour + *second;
}

// The week with `weekModulo` as its remainder whose `toa` lies nearest `issue`. The nearest such
// week is always within two weeks of the issue's own.
int NearestWeek(double issue, double toa, int weekModulo)
{
    const int issueWeek = GpsWeekAt(issue);
    int best = issueWeek;
    double bestGap = std::numeric_limits<double>::infinity();
    for (int week = issueWeek - kWeekModulus / 2; week <= issueWeek + kWeekModulus / 2; ++week) {
        const double gap = std::abs(GpsWeekStart(week) + toa - issue);
        if (week >= 0 && week % kWeekModulus == weekModulo && gap < bestGap) {
            best = week;
            bestGap = gap;
        }
    }
    return best;
}

std::optional<KeplerRecord> Convert(const SatelliteTexts& texts, double issue)
{
    using std::numbers::pi;
    const std::optional<long long> svid = ParseInteger(texts[Field::Svid]);
    const std::optional<long long> weekModulo = ParseInteger(texts[Field::WeekModulo]);
    const std::optional<double> toa = ParseFiniteDouble(texts[Field::Toa]);
    if (texts.malformed || !svid || *svid < 1 || *svid > MaxSatelliteNumber(GnssSystem::Galileo) ||
        !weekModulo || *weekModulo < 0 || *weekModulo >= kWeekModulus || !toa || !IsTimeOfWeek(*toa))
        return std::nullopt;

    std::array<double, static_cast<std::size_t>(Field::Count)> v{};
    for (const Field f :
         {Field::SqrtADelta, Field::Eccentricity, Field::InclinationDelta, Field::RightAscension,
          Field::RightAscensionRate, Field::ArgPerigee, Field::MeanAnomaly, Field::Af0, Field::Af1}) {
        const std::optional<double> value = ParseFiniteDouble(texts[f]);
        if (!value)
            return std::nullopt;
        v[static_cast<std::size_t>(f)] = *value;
    }
    const auto at = [&v](Field f) { return v[static_cast<std::size_t>(f)]; };

    const int week = NearestWeek(issue, *toa, static_cast<int>(*weekModulo));
    KeplerRecord r = MakeKeplerAlmanac({GnssSystem::Galileo, static_cast<int>(*svid)}, week, *toa);
    const double sqrtA = kNominalSqrtA + at(Field::SqrtADelta);
    r.semiMajorAxis = sqrtA * sqrtA;
    r.eccentricity = at(Field::Eccentricity);
    r.inclination = (kNominalInclination + at(Field::InclinationDelta)) * pi;
    r.rightAscension = at(Field::RightAscension) * pi;
    r.rightAscensionRate = at(Field::RightAscensionRate) * pi;
    r.argPerigee = at(Field::ArgPerigee) * pi;
    r.meanAnomaly = at(Field::MeanAnomaly) * pi;
    r.af0 = at(Field::Af0);
    r.af1 = at(Field::Af1);
    r.health = texts.health;
    r.healthy = !texts.anyStatusSet;
    if (!IsPlausible(r))
        return std::nullopt;
    return r;
}

// The text without the UTF-8 byte order mark some editors put before it.
std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

} // namespace

OrbitFileResult ReadGalileoAlmanacXml(const std::string& path)
{
    return ReadAlmanacFile<OrbitFileResult>(path, ReadGalileoAlmanacXmlBytes);
}

OrbitFileResult ReadGalileoAlmanacXmlBytes(const std::uint8_t* data, std::size_t size)
{
    OrbitFileResult result;
    const std::string_view text = WithoutByteOrderMark(AlmanacText(data, size));
    const ScannedText scanned = ScanText(text, [](const SatelliteTexts&) {});
    if (!scanned.rootFound) {
        result.errorText = kNotGalileoXml;
        return result;
    }
    const std::optional<double> issueUtc =
        scanned.issueDate ? ParseIssueDate(*scanned.issueDate) : std::nullopt;
    if (!issueUtc && scanned.satellites > 0) {
        result.errorText = kNoIssueDate;
        return result;
    }
    const double issue = issueUtc ? UtcToGps(*issueUtc) : 0;
    ScanText(text, [&](const SatelliteTexts& satellite) {
        if (const std::optional<KeplerRecord> record = Convert(satellite, issue)) {
            result.data.kepler.push_back(*record);
            ++result.recordsRead;
        } else {
            ++result.recordsSkipped;
        }
    });
    result.recordsSkipped += scanned.cut;
    // A file cut short, or broken off at a fault, never closes its root element.
    result.truncated = !scanned.rootClosed;
    if (result.recordsRead == 0)
        result.errorText = kNoSatellite;
    return result;
}

bool LooksLikeGalileoAlmanacXml(std::string_view head)
{
    XmlTagScanner scanner(WithoutByteOrderMark(head));
    bool rootSeen = false;
    for (XmlTagScanner::Piece piece = scanner.Next(); piece.kind != XmlTagScanner::Kind::Finished;
         piece = scanner.Next()) {
        using Kind = XmlTagScanner::Kind;
        if (piece.kind == Kind::Malformed || (piece.kind == Kind::Text && !rootSeen && !IsBlank(piece.text)))
            return false;
        if (piece.kind != Kind::Start && piece.kind != Kind::Empty)
            continue;
        if (!rootSeen && piece.name != kRootName)
            return false;
        rootSeen = true;
        if (piece.name == kSatelliteName)
            return true;
    }
    return false;
}
