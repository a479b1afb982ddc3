/*
 * Builds the single table of command-line options and turns it into the --help text. MakeOptions
 * fills the table through four small constructors that differ only in the value text, completion
 * kind and choices they set. CommandOptions keeps the table in a function-local static, so
 * FindCommandOption and ChoicesText search that one vector, and the pointers they return stay
 * valid for the whole run. Usage walks the table in order, puts each option's names and value text
 * in a left column, wraps its help from kUsageIndent with Wrapped, and ends with the exit statuses
 * on one wrapped paragraph.
 */
#include "app/CommandOptions.h"

#include "almanac/FileFormat.h"
#include "app/HeadlessRun.h"
#include "document/Settings.h"
#include "views/ViewTable.h"

#include <algorithm>

namespace
{

// Usage lines hold at most 100 characters, help text starts at column 38, and option names are
// indented by 2; a name-and-value part of 37 or more characters pushes its help to the next line.
constexpr std::size_t kUsageWidth = 100;
constexpr std::size_t kUsageIndent = 38;
constexpr std::size_t kOptionIndent = 2;

// One entry per described view, in Views() order; --render uses the list both as its choices and,
// joined with blanks, in its help.
std::vector<std::string> ViewNames()
{
    std::vector<std::string> names;
    for (const ViewDescription& view : Views())
        names.emplace_back(view.commandName);
    return names;
}

// The option spelling of each known file format, in FileFormats() order; --format uses the list as
// its choices and, joined with commas, in its help.
std::vector<std::string> FormatOptions()
{
    std::vector<std::string> options;
    for (const FileFormat& format : FileFormats())
        options.emplace_back(format.option);
    return options;
}

// A setting's default in the unit the option takes.
std::string DefaultText(const DoubleSetting& setting)
{
    return ShownSettingValue(setting.defaultValue, setting.shownScale, setting.decimals);
}

// The braced lists here follow CommandOption's field order: name, alias, value, valueOptional,
// help, completion, choices. A flag has an empty value text and no completion.
CommandOption Flag(const std::string& name, const std::string& help)
{
    return {name, "", "", false, help, ValueCompletion::kNone, {}};
}

// An option whose value is the user's own.
CommandOption Valued(const std::string& name, const std::string& value, const std::string& help)
{
    return {name, "", value, false, help, ValueCompletion::kNone, {}};
}

// An option that names a file, with one of `extensions` where it lists any.
CommandOption FileValued(const std::string& name, const std::string& value, const std::string& help,
                         const std::vector<std::string>& extensions = {})
{
    return {name, "", value, false, help, ValueCompletion::kFile, extensions};
}

// An option whose value is one of `choices`, shown as "a|b|c" unless `value` shows it otherwise.
CommandOption Choice(const std::string& name, const std::vector<std::string>& choices,
                     const std::string& help, const std::string& value = {})
{
    // With choices {"at-time", "almanac"} and no value, the value text becomes "at-time|almanac";
    // --format and --render pass "KIND" and "VIEW", which are shown instead while the full lists
    // still go to completion.
    return {name,   "", value.empty() ? Joined(choices, "|") : value, false, help, ValueCompletion::kChoices,
            choices};
}

// The order of this list is the order --help prints. The helpers leave alias empty and
// valueOptional false, so the alias of --help and the optional value of --update are set on these
// copies before they go in.
std::vector<CommandOption> MakeOptions()
{
    CommandOption help = Flag("--help", "print this text and exit");
    help.alias = "-h";
    CommandOption update =
        Valued("--update", "[G,R,E,C,J,I]",
               "download the current orbit data of those systems (default: every system) from "
               "the sources set in the window, and import them into the stored data; one line "
               "per source");
    // Marks the system list as optional, matching the brackets in its value text; the help says
    // every system is meant when none is given.
    update.valueOptional = true;
    return {
        help,
        Flag("--version", "print the program's name and version and exit"),
        Choice("--format", FormatOptions(),
               "force the type of the orbit files (default: guessed): " + Joined(FormatOptions(), ", ") +
                   "; each file replaces the data of the systems it holds, and notice files (nanu, nagu, "
                   "naqu) take satellites out of service during their outages",
               "KIND"),
        Valued("--systems", "G,R,E,C,J,I",
               "the systems shown (default: those chosen in the window, every system with data at first)"),
        Valued("--site", "LAT,LON,HEIGHT[,NAME]",
               "the site: decimal degrees (north, east positive), metres, a name"),
        FileValued("--site-file", "FILE.pos", "site and curtain from a site file", {"pos"}),
        Valued("--start", "\"YYYY-MM-DD HH:MM[:SS]\"", "local start of the epoch"),
        Valued("--duration", "HOURS", "epoch length (default 12)"),
        Valued(
            "--tz", "+-HH:MM[:SS]|ZONE",
            "local time minus UTC, or a time zone by name (Europe/Berlin) whose daylight saving applies at "
            "each instant"),
        Valued("--time", "\"YYYY-MM-DD HH:MM[:SS]\"", "local current time (default: the start)"),
        Valued("--mask", "DEG", "the elevation mask in degrees"),
        Valued("--deselect", "3,17,E24,...",
               "the satellites left out: GPS PRNs, or RINEX ids such as E24, separated by commas"),
        Flag("--curtain", "use the site's curtain of local obstructions"),
        Choice("--dop", {"gdop", "pdop", "hdop", "vdop", "tdop"}, "the dilution of precision shown"),
        Flag("--2d", "the DOP in 2D+T mode, the height held fixed"),
        Choice("--text", {"at-time", "almanac"}, "print that view's text to standard output"),
        Choice("--render", ViewNames(),
               "draw a view into the file of --out; VIEW is one of " + Joined(ViewNames(), " "), "VIEW"),
        FileValued("--out", "FILE", "the picture --render writes: FILE ends in .png, .svg or .pdf",
                   {"png", "svg", "pdf"}),
        Valued(
            "--size", "WxH",
            "page size in millimetres for --render (default 297x210); a view larger than the page is drawn "
            "smaller to fit it; a PNG is drawn at 150 dpi, or less above 32 megapixels"),
        FileValued("--report", "FILE.pdf", "every view, one page each", {"pdf"}),
        FileValued(
            "--csv", "FILE",
            "every sample: local and UTC time, PRN, azimuth, elevation, range, range rate, visible, the "
            "selected DOP per sample, and the satellite (G05, E24) and its system",
            {"csv"}),
        FileValued("--json", "FILE", "the same samples and the prediction's settings as JSON", {"json"}),
        FileValued("--horizon", "FILE",
                   "a horizon mask (\"azimuth elevation\" lines, degrees) as the curtain's polygons; implies "
                   "--curtain"),
        FileValued("--terrain", "FILE...",
                   "elevation tiles (SRTM .hgt or .hgt.zip, GeoTIFF such as the Copernicus DEM) whose ground "
                   "hides the satellites behind it, with the curtain when it is used; the arguments that "
                   "follow and name tiles (.hgt, .hgt.zip, .tif, .tiff) are tiles too",
                   {"hgt", "zip", "tif", "tiff"}),
        Valued(
            "--antenna-height", "M",
            "the antenna's height above the ground for the terrain's horizon, in metres (default: the last "
            "used in the window, at first " +
                DefaultText(Settings::kAntennaHeight) + ")"),
        Valued("--terrain-radius", "KM",
               "how far the terrain counts, in kilometres (default: the last used in the window, at first " +
                   DefaultText(Settings::kTerrainRadius) + ")"),
        FileValued("--write-horizon", "FILE",
                   "write the horizon in use (the terrain's, and the curtain's when it is used) as "
                   "\"azimuth elevation\" lines, degrees clockwise from north, as --horizon reads them"),
        Flag("--windows", "the observation windows over the days from the start; needs --days, --min-sats, "
                          "--max-dop and --min-length"),
        Valued("--days", "D", "the days --windows searches"),
        Valued("--min-sats", "N", "the satellites a window needs, counted over every shown system"),
        Valued("--min-per-system", "G4,E4", "the satellites a window needs of each system named"),
        Valued("--max-dop", "X", "the highest DOP in a window"),
        Valued("--min-length", "MIN", "the shortest window in minutes"),
        Valued("--step", "S", "the seconds between the instants --windows looks at"),
        Choice("--format-out", {"text", "csv", "json"}, "how --windows writes the windows (default: text)"),
        Valued(
            "--lang", "CODE",
            "the language of the texts, such as fr or en (default: the system's); numbers and CSV stay the "
            "same in every language"),
        update,
        Valued(
            "--source", "URL",
            "download and import this http, https or file address instead of the sources set in the window "
            "(repeatable)"),
    };
}

// `text` cut at blanks into lines of at most kUsageWidth characters; the first line continues a line
// already at `column`, the others start after `indent` blanks.
std::string Wrapped(const std::string& text, std::size_t column, std::size_t indent)
{
    std::string wrapped;
    std::size_t start = 0;
    // Words are the runs between single blanks; each pass places one word and moves `start` past
    // the blank that ends it.
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string::npos ? text.size() : end;
        const std::size_t length = end - start;
        // A word breaks to a new line only when the line already holds text past the indent and
        // the word would pass kUsageWidth: at column 95 a 6-letter word needs 95 + 1 + 6 = 102 >
        // 100. A word at the indent is placed whole even when it alone is too long, so no empty
        // line is produced.
        if (column > indent && column + 1 + length > kUsageWidth) {
            wrapped += '\n';
            wrapped.append(indent, ' ');
            column = indent;
        } else if (start > 0) {
            wrapped += ' ';
            ++column;
        }
        wrapped.append(text, start, length);
        column += length;
        // For the last word `end` is text.size(), so `start` moves past the end and the loop
        // stops.
        start = end + 1;
    }
    return wrapped;
}

} // namespace

const std::vector<CommandOption>& CommandOptions()
{
    // Built by MakeOptions on the first call only; later calls return the same vector, so
    // addresses into it stay valid.
    static const std::vector<CommandOption> options = MakeOptions();
    return options;
}

const CommandOption* FindCommandOption(const std::string& name)
{
    const auto& options = CommandOptions();
    const auto found = std::find_if(options.begin(), options.end(), [&name](const CommandOption& option) {
        // An empty alias is skipped so that an empty name matches no alias-less option; --help and
        // -h find the same entry.
        return option.name == name || (!option.alias.empty() && option.alias == name);
    });
    return found != options.end() ? &*found : nullptr;
}

std::string ChoicesText(const std::string& name)
{
    const CommandOption* option = FindCommandOption(name);
    if (option == nullptr || option->choices.empty())
        return {};
    const std::vector<std::string>& choices = option->choices;
    // Every choice but the last is joined by commas, then "or" and the last: --dop's give "gdop,
    // pdop, hdop, vdop or tdop". A single choice comes back alone.
    std::vector<std::string> leading(choices.begin(), choices.end() - 1);
    return leading.empty() ? choices.back() : Joined(leading, ", ") + " or " + choices.back();
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string text;
    // The separator goes before every part but the first, so no parts give an empty text and a
    // single part comes back unchanged.
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : separator) + parts[i];
    return text;
}

const std::vector<ExitStatus>& ExitStatuses()
{
    // Usage prints these in this order as "code meaning" pairs; the numbers come from the kExit
    // constants.
    static const std::vector<ExitStatus> statuses = {
        {kExitDone, "done"},
        {kExitUnusableOptions, "an option that cannot be used"},
        {kExitUnusableAlmanac, "an almanac file that cannot be read or holds no usable almanac, or an "
                               "elevation tile that cannot be "
                               "read"},
        {kExitUnwritableOutput, "the output could not be written"},
        {kExitSourceFailed, "a source of --update or --source gave no data (the others are imported)"},
        {kExitDamagedAlmanac,
         "done, but records of a damaged almanac file were skipped, the file could not be read to its end, "
         "or the stored orbit data could not be read (one line on standard error says how many records, "
         "from which byte or line, that it ended early, or which stored file did not read)"},
    };
    return statuses;
}

std::string Usage()
{
    std::string usage = std::string("usage: ") + kCommandSynopsis + "\n";
    for (const CommandOption& option : CommandOptions()) {
        // The left column: the indent, then "-h, " when there is an alias, the name and the value
        // text, e.g. "  --mask DEG".
        std::string left = std::string(kOptionIndent, ' ');
        if (!option.alias.empty())
            left += option.alias + ", ";
        left += option.name;
        if (!option.value.empty())
            left += " " + option.value;
        usage += left;
        // The left part is padded to column kUsageIndent when at least one blank fits after it, so
        // "  --mask DEG" (12 characters) gets 26 blanks. A longer left part ends its line, and the
        // help starts on the next line at the same column.
        if (left.size() + 1 < kUsageIndent) {
            usage += std::string(kUsageIndent - left.size(), ' ');
        } else {
            usage += "\n" + std::string(kUsageIndent, ' ');
        }
        // Passing kUsageIndent as the column tells Wrapped that the first line already stands at
        // the indent, so the continuation lines line up under it.
        usage += Wrapped(option.help, kUsageIndent, kUsageIndent) + "\n";
    }
    std::string statuses;
    for (const ExitStatus& status : ExitStatuses())
        statuses += (statuses.empty() ? "" : "; ") + std::to_string(status.code) + " " + status.meaning;
    const std::string label = "exit status: ";
    // The paragraph continues after the 13-character label and wraps back to column 0, since the
    // indent passed is 0.
    return usage + label + Wrapped(statuses, label.size(), 0) + "\n";
}
