/*
 * Reads a measured horizon from text into azimuth and elevation points in degrees, turns the
 * points into one curtain polygon in tenths of a degree, and turns curtains and site skylines back
 * into points that it writes as text. ReadHorizonFile reads the file with a size limit, then
 * ParseHorizonText, and on failure gives the user a message from HorizonErrorText. CurtainHorizon
 * gives back the exact points of a polygon that HorizonObstruction made, and otherwise samples
 * TopOfObstruction. SiteHorizon samples the skyline and the curtain at every tenth.
 * WriteHorizonFile writes the output of HorizonText.
 */
#include "engine/HorizonMask.h"

#include "base/AtomicFile.h"
#include "base/Printf.h"
#include "base/RegularFile.h"
#include "res/StringTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

namespace
{

constexpr double kFullTurnDeg = 360;
constexpr double kZenithDeg = 90;
constexpr double kTenthsPerDegree = 10;
constexpr std::int32_t kFullTurnTenths = 3600;
constexpr std::int32_t kZenithTenths = 900;
constexpr std::int32_t kWholeDegreeTenths = 10;
// A tenth of a degree is the curtain's resolution: a whole turn of it, with a step at every tenth,
// is 7202 points. More is no horizon but a file of something else.
constexpr std::size_t kMaxPoints = 10000;
// Far above any horizon file at that resolution.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{4} * 1024 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The corners HorizonObstruction adds behind the horizon: across north and down to 0°.
constexpr std::size_t kClosingCorners = 3;
constexpr std::size_t kMinPolygonPoints = 3; // fewer obstruct nothing

// '\n' is left out because the text is cut into lines at it before anything is trimmed.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A number at the start of `text`, independent of the locale, a '+' allowed; `text` moves past it.
std::optional<double> TakeNumber(std::string_view& text)
{
    // from_chars takes no leading '+', so one is skipped here. "+-5" is refused, since the skip
    // would otherwise let "-5" through.
    std::size_t skip = !text.empty() && text.front() == '+' ? 1 : 0;
    if (skip == 1 && text.size() > 1 && text[1] == '-')
        return std::nullopt;
    double value = 0;
    const char* first = text.data() + skip;
    const auto [stop, error] = std::from_chars(first, text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", and the finiteness test refuses them.
    if (error != std::errc() || stop == first || !std::isfinite(value))
        return std::nullopt;
    // The count is taken from text.data(), so a skipped '+' goes with the number.
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
    return value;
}

// "az el", "az,el" or "az , el": two numbers and nothing else.
std::optional<HorizonPoint> ParsePair(std::string_view line)
{
    const std::optional<double> azimuth = TakeNumber(line);
    if (!azimuth)
        return std::nullopt;
    // Without a blank or a comma between them, as in "10-5", the second number would start right
    // after "10", so no change in size means no separator.
    const std::size_t before = line.size();
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    if (!line.empty() && line.front() == ',')
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    if (line.size() == before)
        return std::nullopt; // the numbers ran together
    const std::optional<double> elevation = TakeNumber(line);
    // Anything after the elevation, as in "10 5 7", makes the line unusable.
    if (!elevation || !line.empty())
        return std::nullopt;
    return HorizonPoint{*azimuth, *elevation};
}

std::int32_t ToTenths(double degrees)
{
    // 12.36 degrees gives 123.6 and rounds to 124 tenths.
    return static_cast<std::int32_t>(std::lround(degrees * kTenthsPerDegree));
}

// Whether the polygon is one that HorizonObstruction made: the horizon with azimuths not decreasing
// within one turn, then the first point a turn on, then down to 0° there and at the first point.
bool IsHorizonPolygon(const std::vector<CurtainPoint>& p)
{
    // The horizon needs at least one point before the three closing corners.
    if (p.size() < 1 + kClosingCorners)
        return false;
    const std::size_t n = p.size() - kClosingCorners;
    const CurtainPoint first = p.front();
    const std::int32_t end = first.x + kFullTurnTenths;
    // For a first point (100, 50), the corners must be (3700, 50), (3700, 0) and (100, 0).
    if (p[n] != CurtainPoint{end, first.y} || p[n + 1] != CurtainPoint{end, 0} ||
        p[n + 2] != CurtainPoint{first.x, 0})
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i].y < 0 || p[i].y > kZenithTenths || p[i].x > end || (i > 0 && p[i].x < p[i - 1].x))
            return false;
    }
    return true;
}

// Whether the polygon's azimuths reach `az` or one of its turns.
bool SpansAzimuth(const std::vector<CurtainPoint>& points, std::int32_t az)
{
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](CurtainPoint a, CurtainPoint b) { return a.x < b.x; });
    // The first turn of `az` at or right of the polygon's left edge.
    const std::int64_t gap = std::int64_t{left->x} - az;
    // Both branches are the ceiling of gap / 3600, because integer division truncates toward zero.
    // For a polygon from 3500 to 3800 and az 100, gap 3400 gives 1 turn, and 3700 <= 3800 spans
    // it.
    const std::int64_t turns =
        gap >= 0 ? (gap + kFullTurnTenths - 1) / kFullTurnTenths : -(-gap / kFullTurnTenths);
    return az + turns * kFullTurnTenths <= right->x;
}

// The top of what the polygons obstruct at an azimuth: just above the highest obstructed tenth.
// Each polygon is searched only over its own elevations and above what another already obstructs.
std::int32_t TopOfObstruction(const CObstructionArray& curtain, std::int32_t az)
{
    std::int32_t top = 0;
    for (const CObstruction& polygon : curtain.obstructions) {
        // A polygon with fewer than three points is skipped, as is one whose azimuths never reach
        // `az`.
        if (polygon.points.size() < kMinPolygonPoints || !SpansAzimuth(polygon.points, az))
            continue;
        const auto [low, high] =
            std::minmax_element(polygon.points.begin(), polygon.points.end(),
                                [](CurtainPoint a, CurtainPoint b) { return a.y < b.y; });
        // The scan runs down from the polygon's top, capped below the zenith. It stops at the
        // first tenth the polygon contains, and never goes below what earlier polygons already
        // cover, so polygons only raise `top`.
        for (std::int32_t el = std::min(high->y, kZenithTenths) - 1; el >= std::max({low->y, top, 0}); --el) {
            if (polygon.Contains(az, el)) {
                top = el + 1;
                break;
            }
        }
    }
    return top;
}

} // namespace

HorizonParse ParseHorizonText(std::string_view text)
{
    HorizonParse parse;
    if (text.starts_with(kUtf8Bom))
        text.remove_prefix(kUtf8Bom.size());
    // Points are cleared so that a failed parse never hands back part of a text.
    const auto fail = [&](HorizonParse::Error error, int line) {
        parse.points.clear();
        parse.error = error;
        parse.line = line;
        return parse;
    };
    // Every line is counted, blank and comment lines too, so an error's number is the file's own
    // line.
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        // A '#' ends the usable part of the line before the blanks around it are trimmed.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const std::optional<HorizonPoint> point = ParsePair(line);
        if (!point)
            return fail(HorizonParse::Error::kNotAPair, number);
        // Both 0 and 360 are accepted.
        if (!(point->azimuthDeg >= 0 && point->azimuthDeg <= kFullTurnDeg))
            return fail(HorizonParse::Error::kAzimuthRange, number);
        if (!(point->elevationDeg >= -kZenithDeg && point->elevationDeg <= kZenithDeg))
            return fail(HorizonParse::Error::kElevationRange, number);
        // Equal azimuths pass, which gives a vertical step in the horizon.
        if (!parse.points.empty() && point->azimuthDeg < parse.points.back().azimuthDeg)
            return fail(HorizonParse::Error::kAzimuthDecreases, number);
        // The limit is checked before the push, so the 10001st point fails with its own line
        // number.
        if (parse.points.size() == kMaxPoints)
            return fail(HorizonParse::Error::kTooManyPoints, number);
        // A negative elevation that passed the range check is kept as 0, so -5 becomes 0.
        parse.points.push_back({point->azimuthDeg, std::max(point->elevationDeg, 0.0)});
    }
    if (parse.points.empty())
        return fail(HorizonParse::Error::kEmpty, 0);
    return parse;
}

std::string HorizonErrorText(const HorizonParse& parse, const std::string& name)
{
    // These messages take the line and the name; the last two cases below take other arguments.
    const auto lineText = [&](int id) { return Printf(LoadString(id), parse.line, name.c_str()); };
    switch (parse.error) {
    case HorizonParse::Error::kNone:
        return {};
    case HorizonParse::Error::kNotAPair:
        return lineText(kIdsHorizonNotAPair);
    case HorizonParse::Error::kAzimuthRange:
        return lineText(kIdsHorizonAzimuthRange);
    case HorizonParse::Error::kElevationRange:
        return lineText(kIdsHorizonElevationRange);
    case HorizonParse::Error::kAzimuthDecreases:
        return lineText(kIdsHorizonAzimuthDecreases);
    case HorizonParse::Error::kTooManyPoints:
        return Printf(LoadString(kIdsHorizonTooManyPoints), parse.line, name.c_str(),
                      static_cast<int>(kMaxPoints));
    case HorizonParse::Error::kEmpty:
        return Printf(LoadString(kIdsHorizonEmpty), name.c_str());
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

bool ReadHorizonFile(const std::string& path, std::vector<HorizonPoint>& points, std::string& error)
{
    const auto bytes = ReadRegularFile(path, kMaxFileBytes);
    if (!bytes) {
        error = Printf(LoadString(kIdsHorizonUnreadable), path.c_str());
        return false;
    }
    const HorizonParse parse =
        ParseHorizonText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // `points` stays untouched on any failure.
    if (!parse.Ok()) {
        error = HorizonErrorText(parse, path);
        return false;
    }
    points = parse.points;
    return true;
}

// `points` must not be empty, since front() is read below. For (10, 5) and (200, 12.5) the polygon
// is (100, 50), (2000, 125), (3700, 50), (3700, 0), (100, 0).
CObstruction HorizonObstruction(const std::vector<HorizonPoint>& points)
{
    CObstruction polygon;
    for (const HorizonPoint& p : points)
        polygon.points.push_back(
            {ToTenths(p.azimuthDeg), ToTenths(std::clamp(p.elevationDeg, 0.0, kZenithDeg))});
    const CurtainPoint first = polygon.points.front();
    polygon.points.push_back({first.x + kFullTurnTenths, first.y});
    polygon.points.push_back({first.x + kFullTurnTenths, 0});
    polygon.points.push_back({first.x, 0});
    return polygon;
}

std::vector<HorizonPoint> CurtainHorizon(const CObstructionArray& curtain)
{
    std::vector<HorizonPoint> horizon;
    // Only a single polygon of HorizonObstruction's shape gives its own points back, less the
    // three closing corners. Precision finer than a tenth was already lost in ToTenths.
    if (curtain.obstructions.size() == 1 && IsHorizonPolygon(curtain.obstructions.front().points)) {
        const std::vector<CurtainPoint>& p = curtain.obstructions.front().points;
        for (std::size_t i = 0; i + kClosingCorners < p.size(); ++i)
            horizon.push_back({p[i].x / kTenthsPerDegree, p[i].y / kTenthsPerDegree});
        return horizon;
    }
    // Any other curtain is sampled at 0, 1, ... 359 degrees.
    for (std::int32_t az = 0; az < kFullTurnTenths; az += kWholeDegreeTenths)
        horizon.push_back({az / kTenthsPerDegree, TopOfObstruction(curtain, az) / kTenthsPerDegree});
    return horizon;
}

std::vector<HorizonPoint> SiteHorizon(const PredictionSite& site, bool useCurtain)
{
    // Each of the 3600 tenths takes the highest of the skyline, the curtain and 0.
    std::vector<std::int32_t> top(kFullTurnTenths);
    for (std::int32_t az = 0; az < kFullTurnTenths; ++az)
        top[az] = std::max(
            {site.skyline.ElevationTenths(az), useCurtain ? TopOfObstruction(site.curtain, az) : 0, 0});
    std::vector<HorizonPoint> horizon;
    for (std::int32_t az = 0; az < kFullTurnTenths; ++az) {
        // Only the first and last tenth of each run of equal height are kept. If top is 50 for
        // tenths 0 to 99 and 80 from 100, this gives (0, 5), (9.9, 5), then (10, 8). A run one
        // tenth wide gives a single point.
        const bool levelStarts = az == 0 || top[az] != top[az - 1];
        const bool levelEnds = az == kFullTurnTenths - 1 || top[az] != top[az + 1];
        if (levelStarts || levelEnds)
            horizon.push_back({az / kTenthsPerDegree, top[az] / kTenthsPerDegree});
    }
    return horizon;
}

std::string HorizonText(const std::vector<HorizonPoint>& points, std::optional<std::int32_t> elevLowTenths)
{
    std::string text = "# azimuth elevation (degrees)\n";
    // The lower limit goes in as a comment, which ParseHorizonText skips, so reading the file back
    // gives only the profile.
    if (elevLowTenths)
        text += Printf("# below the curtain's Elev Min of %.1f deg everything counts as obstructed as well\n",
                       *elevLowTenths / kTenthsPerDegree);
    for (const HorizonPoint& p : points)
        text += Printf("%.1f %.1f\n", p.azimuthDeg, p.elevationDeg);
    return text;
}

bool WriteHorizonFile(const std::string& path, const std::vector<HorizonPoint>& points,
                      std::optional<std::int32_t> elevLowTenths)
{
    const std::string text = HorizonText(points, elevLowTenths);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteFileAtomically(path, std::span(bytes, text.size()));
}
