/*
 * Turns the program's argument list into CommandLineOptions and one error text. Each value parser
 * reads one argument into an optional typed value, returning nullopt for malformed or out-of-range
 * text, and Take either stores that value or writes "option: expected …" into the error.
 * ParseCommandLine walks the arguments once. Flags set booleans, value options consume the next
 * argument through a map of lambdas, unknown dash arguments stop the parse, and everything else
 * becomes an almanac path. After the walk, a chain of checks rejects conflicting or incomplete
 * combinations and finally any output file that is also an input.
 */
#include "app/CommandLine.h"

#include "almanac/FileFormat.h"
#include "app/CommandOptions.h"
#include "base/CalendarDays.h"
#include "base/PrintableText.h"
#include "base/WidePath.h"
#include "document/OrbitSource.h"
#include "document/Settings.h"
#include "platform/QtTimeZones.h"
#include "terrain/ElevationTileFile.h"
#include "views/ViewTable.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace
{

// Latitude and longitude are compared by absolute value, so both ends of -90..90 and -180..180 are
// accepted.
constexpr double kMaxLatitudeDeg = 90;
constexpr double kMaxLongitudeDeg = 180;
constexpr double kMinHeightM = -999.999; // the height field's range
constexpr double kMaxHeightM = 9999.999;
// Shorter epochs leave the samples no step to take, though the epoch dialog goes down to a second.
constexpr double kMinDurationH = 1.0 / 60;
// An offset is less than a day, as ISO 8601 writes them (+23:59 at most).
constexpr double kDaySeconds = 86400;
// --start and --time accept these years, and ParseDateTimeValue also refuses the days before 6
// January of the first year.
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2079; // the calendar arithmetic holds to February 2080

// A whole text as a finite double, in the C locale whatever the user's.
std::optional<double> ParseNumber(std::string_view text)
{
    // std::from_chars rejects a leading '+', so one is dropped here; "++5" still fails because the
    // second '+' remains.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    // The empty check covers both "" and a lone "+". The end check rejects trailing text such as
    // "12abc". isfinite rejects "inf" and "nan", which from_chars would otherwise accept.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A whole text of at most `maxDigits` decimal digits.
std::optional<int> ParseDigits(std::string_view text, std::size_t minDigits, std::size_t maxDigits)
{
    // The bounds count characters, leading zeros included, so with two digits required "07" gives
    // 7 and "7" is refused.
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partly numeric text such as "1a" leaves end short of the text's end and is refused.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Splits at every separator and keeps empty parts: "a,,b" gives {"a", "", "b"}, "a," gives {"a",
// ""} and "" gives {""}. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// "HH:MM[:SS]" into hours, minutes and seconds, each in its range (hours up to maxHours).
std::optional<LocalDateTime> ParseClock(std::string_view text, int maxHours)
{
    // Hours take one or two digits, while minutes and seconds take exactly two: "7:05" gives
    // 7:05:00, but "7:5" and "7:05:00:00" fail.
    const auto parts = Split(text, ':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const auto hour = ParseDigits(parts[0], 1, 2);
    const auto minute = ParseDigits(parts[1], 2, 2);
    // Seconds are optional and default to zero.
    const auto second = parts.size() == 3 ? ParseDigits(parts[2], 2, 2) : std::optional<int>(0);
    if (!hour || !minute || !second || *hour > maxHours || *minute > 59 || *second > 59)
        return std::nullopt;
    // Only the time of day is filled here; the date fields are left for the caller to set.
    LocalDateTime clock;
    clock.hour = *hour;
    clock.minute = *minute;
    clock.second = *second;
    return clock;
}

} // namespace

std::optional<SiteOption> ParseSiteValue(const std::string& text)
{
    // Three parts give an unnamed site and four a named one, so "48.1,11.6,520,Lab" keeps "Lab". A
    // name containing a comma makes five parts and is refused.
    const auto parts = Split(text, ',');
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    const auto latitude = ParseNumber(parts[0]);
    const auto longitude = ParseNumber(parts[1]);
    const auto height = ParseNumber(parts[2]);
    if (!latitude || !longitude || !height || std::abs(*latitude) > kMaxLatitudeDeg ||
        std::abs(*longitude) > kMaxLongitudeDeg || *height < kMinHeightM || *height > kMaxHeightM)
        return std::nullopt;
    // The name stays at its default unless a fourth part is given.
    SiteOption site{*latitude, *longitude, *height};
    if (parts.size() == 4) {
        // A trailing comma with nothing after it, such as "48.1,11.6,520,", is refused rather than
        // read as an unnamed site.
        if (parts[3].empty())
            return std::nullopt;
        site.name = parts[3];
    }
    return site;
}

std::optional<LocalDateTime> ParseDateTimeValue(const std::string& text)
{
    // The first blank separates the date from the clock, as in "2024-03-01 12:30".
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return std::nullopt;
    const auto date = Split(std::string_view(text).substr(0, blank), '-');
    // The clock is parsed before the date is checked, and 23 is its highest hour.
    auto clock = ParseClock(std::string_view(text).substr(blank + 1), 23);
    if (date.size() != 3 || !clock)
        return std::nullopt;
    const auto year = ParseDigits(date[0], 4, 4);
    const auto month = ParseDigits(date[1], 2, 2);
    const auto day = ParseDigits(date[2], 2, 2);
    // The day is bounded by DaysInMonth for that year and month, so 2023-02-29 is refused.
    if (!year || !month || !day || *year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12 ||
        *day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;
    // GPS time begins on 6 January 1980.
    if (*year == kFirstYear && *month == 1 && *day < 6)
        return std::nullopt;
    clock->year = *year;
    clock->month = *month;
    clock->day = *day;
    return clock;
}

std::optional<double> ParseDurationHoursValue(const std::string& text)
{
    // The value is given in hours but returned in seconds, for example "1.5" gives 1.5 ×
    // kSecondsPerHour. Below kMinDurationH (one minute), "0.0166" fails while "0.0167" passes.
    const auto hours = ParseNumber(text);
    if (!hours || *hours < kMinDurationH || *hours * Settings::kSecondsPerHour > Settings::kDuration.max)
        return std::nullopt;
    return *hours * Settings::kSecondsPerHour;
}

std::optional<double> ParseTimeZoneValue(const std::string& text)
{
    // A sign is required, so "05:30" fails here. The --tz lambda sends unsigned values to time
    // zone names instead.
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return std::nullopt;
    // The clock lets hour 24 through, but the day check below then rejects it: "+24:00" totals a
    // full day.
    const auto clock = ParseClock(std::string_view(text).substr(1), 24);
    if (!clock)
        return std::nullopt;
    // "+05:30" gives 5 hours plus 1800 seconds, and "-05:30" gives the negative of that.
    const double seconds = clock->hour * Settings::kSecondsPerHour + clock->minute * 60.0 + clock->second;
    // "+23:59:59" is the largest offset accepted.
    if (seconds >= kDaySeconds)
        return std::nullopt;
    return text.front() == '-' ? -seconds : seconds;
}

std::optional<std::string> ParseTimeZoneIdValue(const std::string& text)
{
    // A name is accepted only when SystemTimeZones finds it, and the text is kept exactly as
    // given.
    return SystemTimeZones().Find(text) ? std::optional(text) : std::nullopt;
}

std::optional<int> ParseMaskValue(const std::string& text)
{
    // The range check is done in tenths of a degree, so Settings::kEvMin's limits are in tenths.
    const auto degrees = ParseNumber(text);
    constexpr double kTenthsPerDegree = 10;
    if (!degrees || !(*degrees * kTenthsPerDegree >= Settings::kEvMin.min) ||
        *degrees * kTenthsPerDegree > Settings::kEvMin.max)
        return std::nullopt;
    // Tenths of a degree, truncated as the elevation dialog's value is.
    return static_cast<int>(*degrees * kTenthsPerDegree);
}

std::optional<SvSet> ParseDeselectValue(const std::string& text)
{
    SvSet deselected;
    // "5,E24" deselects GPS PRN 5 and the satellite that ParseRinexId reads from "E24". One
    // unknown or uncatalogued entry rejects the whole list.
    for (const auto part : Split(text, ',')) {
        // A bare number is a GPS PRN, as before there were other systems.
        const auto prn = ParseDigits(part, 1, 2);
        const auto id = prn ? std::optional<SatelliteId>({GnssSystem::Gps, *prn}) : ParseRinexId(part);
        // The id must also be in the catalogue, so a bare "33" passes ParseDigits but is refused
        // if CatalogueIndex has no such GPS satellite.
        if (!id || CatalogueIndex(*id) < 0)
            return std::nullopt;
        deselected.Add(CatalogueIndex(*id));
    }
    return deselected;
}

std::optional<SystemSelection> ParseSystemsValue(const std::string& text)
{
    // Every system starts unselected, and each single letter marks its own entry. "G,E" selects
    // two systems, "GE" is refused, and a repeated letter changes nothing.
    SystemSelection systems{};
    for (const auto part : Split(text, ',')) {
        const auto system = part.size() == 1 ? SystemFromLetter(part[0]) : std::nullopt;
        if (!system)
            return std::nullopt;
        systems[static_cast<std::size_t>(*system)] = true;
    }
    return systems;
}

std::optional<int> ParseDopValue(const std::string& text)
{
    // Only lower-case names match, so "PDOP" is refused. The validation chain in ParseCommandLine
    // relies on index 3 being vdop.
    static const std::map<std::string, int> kTypes = {
        {"gdop", 0}, {"pdop", 1}, {"hdop", 2}, {"vdop", 3}, {"tdop", 4}};
    const auto found = kTypes.find(text);
    return found != kTypes.end() ? std::optional<int>(found->second) : std::nullopt;
}

std::optional<ImportType> ParseFormatValue(const std::string& text)
{
    return ImportTypeNamed(text);
}

std::optional<int> ParseWholeValue(const std::string& text, const IntSetting& setting)
{
    // At most six digits are read before setting.Accepts is consulted, which keeps from_chars well
    // within int range.
    constexpr std::size_t kMaxDigits = 6;
    const auto value = ParseDigits(text, 1, kMaxDigits);
    if (!value || !setting.Accepts(*value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseSettingValue(const std::string& text, const DoubleSetting& setting)
{
    const auto shown = ParseNumber(text);
    if (!shown)
        return std::nullopt;
    // The text is in the unit the user sees and is divided by shownScale into the stored unit
    // before Accepts checks it. With a shownScale of 0.001, for instance, "2" becomes 2000.
    const double value = *shown / setting.shownScale;
    return setting.Accepts(value) ? std::optional(value) : std::nullopt;
}

std::optional<WindowFormat> ParseWindowFormatValue(const std::string& text)
{
    static const std::map<std::string, WindowFormat> kFormats = {
        {"text", WindowFormat::kText}, {"csv", WindowFormat::kCsv}, {"json", WindowFormat::kJson}};
    const auto found = kFormats.find(text);
    return found != kFormats.end() ? std::optional<WindowFormat>(found->second) : std::nullopt;
}

std::optional<std::pair<double, double>> ParseSizeValue(const std::string& text)
{
    constexpr double kMinPageMm = 50;
    constexpr double kMaxPageMm = 2000;
    // The separator is a lower-case 'x': "210x297" gives (210, 297), while "210X297" and
    // "210x297x1" are refused.
    const auto parts = Split(text, 'x');
    if (parts.size() != 2)
        return std::nullopt;
    const auto width = ParseNumber(parts[0]);
    const auto height = ParseNumber(parts[1]);
    if (!width || !height || *width < kMinPageMm || *height < kMinPageMm || *width > kMaxPageMm ||
        *height > kMaxPageMm)
        return std::nullopt;
    return std::pair{*width, *height};
}

namespace
{

// Stores a parsed value or reports the option with what it expects.
template <typename T>
bool Take(std::optional<T>& into, const std::optional<T>& parsed, const std::string& option,
          const std::string& expected, std::string& error)
{
    // On failure `into` keeps its earlier value and the error names the option as typed. On
    // success a repeated option replaces the earlier value, so the last one counts.
    if (!parsed) {
        error = option + ": expected " + expected;
        return false;
    }
    into = parsed;
    return true;
}

// An argument as the one-line message shows it: control characters become '?'.
std::string Shown(const std::string& argument)
{
    // Arguments are echoed in error messages through this, so a control character in them cannot
    // break the one-line message.
    return PrintableText(argument);
}

// The first output option that names a file the run reads, said as an error: writing the output
// would replace the input.
std::string OutputOverInput(const CommandLineOptions& o)
{
    // The inputs are the almanac paths, the site file, the horizon file and every terrain tile;
    // --source addresses are not included.
    std::vector<std::string> inputs = o.almanacPaths;
    for (const std::optional<std::string>& input : {o.siteFile, o.horizonPath}) {
        if (input)
            inputs.push_back(*input);
    }
    inputs.insert(inputs.end(), o.terrainPaths.begin(), o.terrainPaths.end());
    const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
        {"--out", &o.outPath},
        {"--report", &o.reportPath},
        {"--csv", &o.csvPath},
        {"--json", &o.jsonPath},
        {"--write-horizon", &o.writeHorizonPath}};
    // Outputs are checked in the order of this table, so with two clashes --out is reported before
    // --report.
    for (const auto& [name, output] : outputs) {
        for (const std::string& input : inputs) {
            std::error_code error;
            // The error_code overload of equivalent returns false when a path does not exist, so
            // an output file that is not there yet never matches an input.
            if (*output && std::filesystem::equivalent(PathFromUtf8(**output), PathFromUtf8(input), error))
                return std::string(name) + ": would overwrite the input file " + Shown(input);
        }
    }
    // An empty text means no output names an input.
    return {};
}

std::optional<std::string> AnyText(const std::string& text)
{
    // Used for file names, so an empty value such as --out "" is refused.
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::optional<TextReport> ParseTextValue(const std::string& text)
{
    // Only these two exact, lower-case words are accepted.
    if (text == "at-time")
        return TextReport::AtTime;
    if (text == "almanac")
        return TextReport::Almanac;
    return std::nullopt;
}

std::optional<int> ParseViewValue(const std::string& text)
{
    // The view is looked up by its name and its index is kept.
    const ViewDescription* view = FindViewByName(text);
    return view != nullptr ? std::optional<int>(view->index) : std::nullopt;
}

} // namespace

std::optional<std::string> ParseSourceValue(const std::string& text)
{
    // The address is kept as given once IsSourceAddress accepts it.
    return IsSourceAddress(text) ? std::optional(text) : std::nullopt;
}

std::optional<std::string> ParseLanguageValue(const std::string& text)
{
    // regex_match must cover the whole text: "fr", "pt_BR" and "zh-Hans" pass, while "EN" and
    // "english" do not.
    static const std::regex kLanguageCode("[a-z]{2,3}([_-][A-Za-z0-9]{2,4})?");
    return std::regex_match(text, kLanguageCode) ? std::optional(text) : std::nullopt;
}

CommandLineParse ParseCommandLine(const std::vector<std::string>& arguments)
{
    // The lambdas below capture `o` and `error` by reference, so every Take writes straight into
    // the returned parse.
    CommandLineParse parse;
    CommandLineOptions& o = parse.options;
    std::string& error = parse.error;

    using ValueOption = std::function<bool(const std::string& option, const std::string& value)>;
    // Each lambda gets the option as the user typed it and its value, stores the parsed value, and
    // returns false after writing the error.
    const std::map<std::string, ValueOption> valueOptions = {
        {"--format",
         [&](auto& n, auto& v) { return Take(o.format, ParseFormatValue(v), n, ChoicesText(n), error); }},
        {"--site",
         [&](auto& n, auto& v) {
             return Take(o.site, ParseSiteValue(v), n,
                         "LAT,LON,HEIGHT[,NAME] within -90..90, -180..180 and -999.999..9999.999", error);
         }},
        {"--site-file",
         [&](auto& n, auto& v) { return Take(o.siteFile, AnyText(v), n, "a file name", error); }},
        {"--start",
         [&](auto& n, auto& v) {
             return Take(o.start, ParseDateTimeValue(v), n,
                         "\"YYYY-MM-DD HH:MM[:SS]\" between 1980-01-06 and 2079-12-31", error);
         }},
        {"--duration",
         [&](auto& n, auto& v) {
             return Take(o.durationS, ParseDurationHoursValue(v), n,
                         "hours from a minute (0.0167) to " +
                             ShownSettingValue(Settings::kDuration.max, Settings::kDuration.shownScale, 0),
                         error);
         }},
        {"--tz",
         [&](auto& n, auto& v) {
             // The last --tz counts, whether an offset or a name.
             o.localMinusUtcS.reset();
             // Clearing both first means a later --tz of one kind cannot leave an earlier one of
             // the other kind in place.
             o.timeZoneId.reset();
             // A leading sign selects the offset form; anything else, such as "Europe/Berlin", is
             // looked up as a zone name.
             if (!v.empty() && (v.front() == '+' || v.front() == '-'))
                 return Take(o.localMinusUtcS, ParseTimeZoneValue(v), n,
                             "+HH:MM[:SS] or -HH:MM[:SS], less than 24 hours", error);
             return Take(o.timeZoneId, ParseTimeZoneIdValue(v), n,
                         "+HH:MM[:SS], -HH:MM[:SS] or the name of a time zone that this system knows, such "
                         "as Europe/Berlin (not " +
                             Shown(v) + ")",
                         error);
         }},
        {"--time",
         [&](auto& n, auto& v) {
             return Take(o.time, ParseDateTimeValue(v), n,
                         "\"YYYY-MM-DD HH:MM[:SS]\" between 1980-01-06 and 2079-12-31", error);
         }},
        {"--mask",
         [&](auto& n, auto& v) {
             return Take(o.maskTenths, ParseMaskValue(v), n, "degrees " + Settings::kEvMin.RangeText(),
                         error);
         }},
        {"--deselect",
         [&](auto& n, auto& v) {
             return Take(o.deselected, ParseDeselectValue(v), n,
                         "GPS PRNs from 1 to 32 or satellites such as E24, separated by commas", error);
         }},
        {"--systems",
         [&](auto& n, auto& v) {
             return Take(o.systems, ParseSystemsValue(v), n,
                         "system letters G, R, E, C, J, I separated by commas", error);
         }},
        {"--dop",
         [&](auto& n, auto& v) { return Take(o.dopType, ParseDopValue(v), n, ChoicesText(n), error); }},
        {"--text",
         [&](auto& n, auto& v) { return Take(o.text, ParseTextValue(v), n, ChoicesText(n), error); }},
        {"--render",
         [&](auto& n, auto& v) { return Take(o.renderView, ParseViewValue(v), n, ChoicesText(n), error); }},
        {"--out", [&](auto& n, auto& v) { return Take(o.outPath, AnyText(v), n, "a file name", error); }},
        {"--size",
         [&](auto& n, auto& v) {
             return Take(o.pageSizeMm, ParseSizeValue(v), n, "WxH in millimetres, each from 50 to 2000",
                         error);
         }},
        {"--report",
         [&](auto& n, auto& v) { return Take(o.reportPath, AnyText(v), n, "a file name", error); }},
        {"--csv", [&](auto& n, auto& v) { return Take(o.csvPath, AnyText(v), n, "a file name", error); }},
        {"--json", [&](auto& n, auto& v) { return Take(o.jsonPath, AnyText(v), n, "a file name", error); }},
        {"--horizon",
         [&](auto& n, auto& v) { return Take(o.horizonPath, AnyText(v), n, "a file name", error); }},
        {"--terrain",
         [&](auto& n, auto& v) {
             // A local optional is used so that each --terrain adds a tile instead of replacing
             // the last one.
             std::optional<std::string> tile;
             if (!Take(tile, AnyText(v), n, "elevation tile files", error))
                 return false;
             o.terrainPaths.push_back(*tile);
             return true;
         }},
        {"--antenna-height",
         [&](auto& n, auto& v) {
             return Take(o.antennaHeightM, ParseSettingValue(v, Settings::kAntennaHeight), n,
                         "metres " + Settings::kAntennaHeight.RangeText(), error);
         }},
        {"--terrain-radius",
         [&](auto& n, auto& v) {
             return Take(o.terrainRadiusM, ParseSettingValue(v, Settings::kTerrainRadius), n,
                         "kilometres " + Settings::kTerrainRadius.RangeText(), error);
         }},
        {"--write-horizon",
         [&](auto& n, auto& v) { return Take(o.writeHorizonPath, AnyText(v), n, "a file name", error); }},
        {"--days",
         [&](auto& n, auto& v) {
             return Take(o.windowOptions.days, ParseWholeValue(v, Settings::kSearchDays), n,
                         "whole days " + Settings::kSearchDays.RangeText(), error);
         }},
        {"--min-sats",
         [&](auto& n, auto& v) {
             return Take(o.windowOptions.minSats, ParseWholeValue(v, Settings::kSearchMinSats), n,
                         "a count of satellites " + Settings::kSearchMinSats.RangeText(), error);
         }},
        {"--min-per-system",
         [&](auto& n, auto& v) {
             return Take(o.windowOptions.minPerSystem, ParseSystemMinima(v), n,
                         "counts by system such as G4,E4, each from 0 to " + std::to_string(kMaxSystemSats),
                         error);
         }},
        {"--max-dop",
         [&](auto& n, auto& v) {
             return Take(o.windowOptions.maxDop, ParseSettingValue(v, Settings::kSearchMaxDop), n,
                         "a DOP " + Settings::kSearchMaxDop.RangeText(), error);
         }},
        {"--min-length",
         [&](auto& n, auto& v) {
             return Take(o.windowOptions.minMinutes, ParseWholeValue(v, Settings::kSearchMinMinutes), n,
                         "whole minutes " + Settings::kSearchMinMinutes.RangeText(), error);
         }},
        {"--step",
         [&](auto& n, auto& v) {
             return Take(o.windowOptions.stepSeconds, ParseWholeValue(v, Settings::kSearchStepSeconds), n,
                         "whole seconds " + Settings::kSearchStepSeconds.RangeText(), error);
         }},
        {"--format-out",
         [&](auto& n, auto& v) {
             return Take(o.windowOptions.format, ParseWindowFormatValue(v), n, ChoicesText(n), error);
         }},
        {"--lang",
         [&](auto& n, auto& v) {
             return Take(o.language, ParseLanguageValue(v), n, "a language code such as fr or en", error);
         }},
        {"--source",
         [&](auto& n, auto& v) {
             // Each --source adds an address, so several sources add up in the order given.
             std::optional<std::string> address;
             if (!Take(address, ParseSourceValue(v), n, "an http://, https:// or file:// address", error))
                 return false;
             o.sourceAddresses.push_back(*address);
             return true;
         }},
    };

    // Options that shape a headless run's prediction; the desktop program takes them from its dialogs.
    static const std::set<std::string> kPredictionOptions = {"--site",
                                                             "--site-file",
                                                             "--start",
                                                             "--duration",
                                                             "--tz",
                                                             "--time",
                                                             "--mask",
                                                             "--deselect",
                                                             "--dop",
                                                             "--curtain",
                                                             "--2d",
                                                             "--size",
                                                             "--horizon",
                                                             "--systems",
                                                             "--terrain",
                                                             "--antenna-height",
                                                             "--terrain-radius"};
    // Only the first prediction option is kept, because the error at the end names just one.
    std::string firstPredictionOption;
    static const std::set<std::string> kWindowOptions = {
        "--days", "--min-sats", "--min-per-system", "--max-dop", "--min-length", "--step", "--format-out"};
    // Window options outside --windows are reported by the first one given.
    std::string firstWindowOption;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The typed argument is recorded before it is handled, whether it then turns out to be
        // valid or not.
        if (firstPredictionOption.empty() && kPredictionOptions.contains(argument))
            firstPredictionOption = argument;
        if (firstWindowOption.empty() && kWindowOptions.contains(argument))
            firstWindowOption = argument;
        // An argument that FindCommandOption does not know gets an empty name, which matches no
        // value option and falls through to the dash check.
        const CommandOption* known = FindCommandOption(argument);
        const std::string name = known != nullptr ? known->name : std::string();
        const auto option = valueOptions.find(name);
        if (name == "--help") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--curtain") {
            o.useCurtain = true;
        } else if (name == "--2d") {
            o.dop2D = true;
        } else if (name == "--windows") {
            o.windows = true;
        } else if (name == "--update") {
            o.update = true;
            // Its systems are optional: a following list of system letters is theirs.
            if (i + 1 < arguments.size()) {
                // "--update G,E" consumes the list, while "--update file.alm" leaves the next
                // argument alone because it is not a list of system letters.
                if (const auto systems = ParseSystemsValue(arguments[i + 1])) {
                    o.updateSystems = systems;
                    ++i;
                }
            }
        } else if (option != valueOptions.end()) {
            // A value option at the very end has nothing to consume.
            if (i + 1 == arguments.size()) {
                error = argument + ": a value is missing";
                return parse;
            }
            // The pre-increment moves past the value so the loop does not read it again as an
            // argument. On failure the lambda has already written the error.
            if (!option->second(argument, arguments[++i]))
                return parse;
            // The tiles of --terrain run on while the arguments name tiles.
            while (name == "--terrain" && i + 1 < arguments.size() && IsElevationTileName(arguments[i + 1]))
                o.terrainPaths.push_back(arguments[++i]);
        } else if (argument.starts_with("-") && argument != "-") {
            error = Shown(argument) + ": unknown option";
            return parse;
        } else {
            // Any other argument is an almanac file, kept in order.
            o.almanacPaths.push_back(argument);
        }
    }

    // Only the first rule that fails sets the error. OutputOverInput runs only when all of them
    // pass, and its empty result leaves the error empty.
    if (o.site && o.siteFile)
        error = "--site: cannot be used with --site-file";
    else if (o.dop2D && o.dopType == 3)
        error = "--2d: VDOP has no value in 2D+T mode";
    else if (o.renderView.has_value() != o.outPath.has_value())
        error = o.renderView ? "--render: needs --out FILE" : "--out: needs --render VIEW";
    else if (o.pageSizeMm && !o.renderView)
        error = "--size: needs --render VIEW";
    else if (o.windows && !o.windowOptions.RequiredGiven())
        error = "--windows: needs --days, --min-sats, --max-dop and --min-length";
    else if (!o.windows && !firstWindowOption.empty())
        error = firstWindowOption + ": needs --windows";
    else if (o.updateSystems && !o.sourceAddresses.empty())
        error = "--update: its systems choose among the sources set in the window, not among --source";
    else if (o.Updates() && !o.Headless() && !o.almanacPaths.empty())
        error =
            Shown(o.almanacPaths.front()) + ": with --update or --source, give it as --source file://PATH";
    else if (!firstPredictionOption.empty() && !o.Headless())
        error = firstPredictionOption +
                ": needs an output option (--text, --render, --report, --csv, --json or --windows)";
    else
        error = OutputOverInput(o);
    // Early returns above hand back the parse with the error already set and the options filled
    // only up to the failing argument.
    return parse;
}
