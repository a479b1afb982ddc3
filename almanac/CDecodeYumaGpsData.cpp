/*
 * Decodes one YUMA satellite block into a GpsAlmanac. CollectValues splits the block at LF, takes
 * the text before each line's first colon as a label, maps it through kLabels to a Field and keeps
 * the text after the colon as a view into the block. Decode then parses every kept text whole with
 * ParseWhole and checks the PRN and the time of applicability. It returns the PRN minus one as the
 * slot index, or -1 with `valid` left 0.
 */
#include "almanac/CDecodeYumaGpsData.h"

#include "almanac/GpsCalendar.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace
{

// The time of applicability must stay below kSecondsPerWeek minus this, so that rounding it with
// lround can never reach kSecondsPerWeek.
constexpr double kHalfSecond = 0.5;

// Indexes the arrays of Values, and Count sizes them. A field added before Count also needs an
// entry in kLabels; without one, CollectValues never marks it seen and refuses every block.
enum class Field : std::size_t {
    Id,
    Health,
    Eccentricity,
    Toa,
    Inclination,
    RateRightAscension,
    SqrtA,
    RightAscension,
    ArgPerigee,
    MeanAnomaly,
    Af0,
    Af1,
    Week,
    Count
};

// One entry of the table FieldOf searches in order. The first prefix that matches wins.
struct Label {
    const char* prefix; // lower case, without white space; the unit in brackets may follow it
    Field field;
};

// "ID" must match whole: other labels may start with the same letters.
constexpr std::array<Label, 13> kLabels = {{
    {"health", Field::Health},
    {"eccentricity", Field::Eccentricity},
    {"timeofapplicability", Field::Toa},
    {"orbitalinclination", Field::Inclination},
    {"rateofrightascen", Field::RateRightAscension},
    {"sqrt(a)", Field::SqrtA},
    {"rightascenat", Field::RightAscension},
    {"argumentofperigee", Field::ArgPerigee},
    {"meananom", Field::MeanAnomaly},
    {"af0", Field::Af0},
    {"af1", Field::Af1},
    {"week", Field::Week},
    {"id", Field::Id},
}};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Drops the space characters and lowers only ASCII A to Z. For example, "Orbital Inclination(rad)"
// becomes "orbitalinclination(rad)", which starts with the prefix "orbitalinclination".
std::string NormalisedLabel(std::string_view text)
{
    std::string label;
    for (char c : text) {
        if (!IsSpace(c))
            label += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return label;
}

std::optional<Field> FieldOf(std::string_view text)
{
    const std::string label = NormalisedLabel(text);
    for (const Label& l : kLabels) {
        const std::string_view prefix = l.prefix;
        // Only "id" must equal the whole label. Every other entry matches as a prefix, so a unit
        // in brackets after the name is accepted.
        if (l.field == Field::Id ? label == prefix : label.starts_with(prefix))
            return l.field;
    }
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole of `text` as one number, independent of the locale; an optional '+' is taken.
template <typename T> bool ParseWhole(std::string_view text, T& value)
{
    // A CR left at the end of a line is removed here as white space.
    text = Trimmed(text);
    // std::from_chars takes no leading '+', so one is stripped here. "+-1" keeps its '+' and then
    // fails to parse.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Trailing text such as "12abc" is refused, and so is empty text. Unsigned targets also refuse
    // a minus sign and values out of their range.
    return error == std::errc() && stop == end;
}

// The views point into the record's text and are only good while that text lives.
struct Values {
    std::array<std::string_view, static_cast<std::size_t>(Field::Count)> text{};
    std::array<bool, static_cast<std::size_t>(Field::Count)> seen{};

    std::string_view operator[](Field f) const { return text[static_cast<std::size_t>(f)]; }
};

// Collects the value text of every known label; false when a label comes twice.
bool CollectValues(std::string_view block, Values& values)
{
    while (!block.empty()) {
        const std::size_t lf = block.find('\n');
        const std::string_view line = block.substr(0, lf);
        // A last line with no LF is still read: the whole rest of the block is taken as that line.
        block.remove_prefix(lf == std::string_view::npos ? block.size() : lf + 1);
        // The value is everything after the first colon, so a value may itself contain colons.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::optional<Field> field = FieldOf(line.substr(0, colon));
        if (!field)
            continue;
        const auto index = static_cast<std::size_t>(*field);
        // A repeated label fails the block even when both values are the same. Lines without a
        // colon, or with an unknown label, are skipped.
        if (values.seen[index])
            return false;
        values.seen[index] = true;
        values.text[index] = line.substr(colon + 1);
    }
    // Every field, the week included, must appear once in the block.
    for (bool seen : values.seen) {
        if (!seen)
            return false;
    }
    return true;
}

} // namespace

int CDecodeYumaGpsData::Decode(const char* record, unsigned length, GpsAlmanac* out)
{
    GpsAlmanac& a = *out;
    // Cleared first, so every return of -1 leaves `valid` at 0, even though some fields may
    // already have been written.
    a.valid = 0;
    Values values;
    if (!CollectValues(std::string_view(record, length), values))
        return -1;

    unsigned prn = 0;
    std::uint16_t health = 0;
    std::uint16_t week = 0;
    double toa = 0;
    double sqrtA = 0;
    // The && chain stops at the first text that does not parse, and the fields after it are left
    // unwritten.
    const bool parsed = ParseWhole(values[Field::Id], prn) && ParseWhole(values[Field::Health], health) &&
                        ParseWhole(values[Field::Week], week) && ParseWhole(values[Field::Toa], toa) &&
                        ParseWhole(values[Field::Eccentricity], a.eccentricity) &&
                        ParseWhole(values[Field::Inclination], a.inclination) &&
                        ParseWhole(values[Field::RateRightAscension], a.rateRightAscension) &&
                        ParseWhole(values[Field::SqrtA], sqrtA) &&
                        ParseWhole(values[Field::RightAscension], a.rightAscension) &&
                        ParseWhole(values[Field::ArgPerigee], a.argPerigee) &&
                        ParseWhole(values[Field::MeanAnomaly], a.meanAnomaly) &&
                        ParseWhole(values[Field::Af0], a.af0) && ParseWhole(values[Field::Af1], a.af1);
    // PRN 0 is refused. Keeping prn - 1 within int makes the cast below exact; for example, PRN 1
    // goes to slot 0.
    if (!parsed || prn < 1 || prn - 1 > static_cast<unsigned>(std::numeric_limits<int>::max()))
        return -1;
    // The time of applicability is written with decimals but is a whole second of the week.
    if (!(toa >= 0 && toa < kSecondsPerWeek - kHalfSecond))
        return -1;

    // For example, "503808.4" is stored as 503808.
    a.toa = static_cast<std::uint32_t>(std::lround(toa));
    a.health = health;
    a.week = week;
    // For example, a sqrt(A) of 5153.6 gives a semi-major axis of 26559592.96.
    a.semiMajorAxis = sqrtA * sqrtA;
    a.valid = 1;
    return static_cast<int>(prn - 1);
}
