/*
 * Builds the zeltplan(1) manual page as one roff string. The page has fixed prose sections, one
 * tagged paragraph per entry of the option table, and one per exit status. Roff escapes plain
 * text. Bold and Italic wrap escaped text in font changes. Section, Paragraph and Tagged add the
 * roff requests around their text. A section name and a tag are not escaped again, so callers must
 * pass them as roff already.
 */
#include "app/ManualPage.h"

#include "app/CommandOptions.h"
#include "document/DataFolder.h"

namespace
{

// Text as roff prints it: a backslash and a minus sign escaped, and a line that would start with a
// control character kept as text.
std::string Roff(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        // A backslash becomes \e so that it prints instead of starting an escape. A minus becomes
        // \- so that it prints as a true minus: "--text" gives "\-\-text".
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
    }
    // Text that starts a line with a dot or an apostrophe would be read as a request. The
    // zero-width \& in front keeps it as text. Only the front of the whole text is checked, so
    // this only protects its first line.
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\''))
        escaped.insert(0, "\\&");
    return escaped;
}

std::string Bold(const std::string& text)
{
    // The text is escaped before the \fB and \fR font changes are added, so the font changes
    // themselves stay unescaped.
    return "\\fB" + Roff(text) + "\\fR";
}

std::string Italic(const std::string& text)
{
    return "\\fI" + Roff(text) + "\\fR";
}

std::string Section(const std::string& name)
{
    return ".SH " + name + "\n";
}

std::string Paragraph(const std::string& text)
{
    return ".PP\n" + Roff(text) + "\n";
}

// A tagged paragraph: `tag` already in roff.
std::string Tagged(const std::string& tag, const std::string& text)
{
    // The tag is not passed through Roff, because escaping Bold's output again would turn \fB into
    // the printed text \efB.
    return ".TP\n" + tag + "\n" + Roff(text) + "\n";
}

std::string OptionTag(const CommandOption& option)
{
    // An alias comes first, for example "\fB\-h\fR, \fB\-\-help\fR".
    std::string tag = option.alias.empty() ? "" : Bold(option.alias) + ", ";
    tag += Bold(option.name);
    if (option.value.empty())
        return tag;
    // A long list of choices may break after each bar.
    std::string value = Italic(option.value);
    // Inserting "\:" after the bar at `at` moves the next search to at+3, past the inserted
    // characters. For "\fIa|b|c\fR", the first bar is at 4 and the next is then found at 8.
    for (std::size_t at = value.find('|'); at != std::string::npos; at = value.find('|', at + 3))
        value.insert(at + 1, "\\:");
    return tag + " " + value;
}

} // namespace

std::string ManualPage(const std::string& version)
{
    // Left-aligned without hyphenation: options and values break only where they may.
    std::string page =
        ".TH ZELTPLAN 1 \"\" \"zeltplan " + Roff(version) + "\" \"User Commands\"\n.nh\n.ad l\n";
    // The NAME line keeps the "name \- summary" form that whatis and apropos read.
    page += Section("NAME") + "zeltplan \\- " + Roff(kProgramSummary) + "\n";
    page += Section("SYNOPSIS") + Bold("zeltplan") + " [" + Italic("ALMANAC") + "...] [" + Italic("options") +
            "]\n";
    page += Section("DESCRIPTION");
    page += Paragraph(
        "Zeltplan predicts, for a site, an epoch and an elevation mask, when the satellites of GPS, "
        "GLONASS, Galileo, BeiDou, QZSS and NavIC are usable and how good their geometry is (the dilution "
        "of precision), from GPS almanacs (SEM, YUMA, QRNT binary and ASCII, ZORVANE), RINEX navigation "
        "files and the other systems' almanacs.");
    page += Paragraph(
        "Without an output option, zeltplan starts the desktop program and imports each ALMANAC file in "
        "turn, its kind guessed from its content unless --format names it. With an output option (--text, "
        "--render, --report, --csv, --json or --windows) it runs without a window and without a display: "
        "it reads the stored orbit data, site and settings only where no option replaces them, and "
        "writes nothing but its output. --update and --source alone download orbit data and store them.");
    page += Section("OPTIONS");
    // The options appear in the order of the option table.
    for (const CommandOption& option : CommandOptions())
        page += Tagged(OptionTag(option), option.help);
    page += Section("EXIT STATUS");
    for (const ExitStatus& status : ExitStatuses())
        page += Tagged(Bold(std::to_string(status.code)), status.meaning);
    page += Section("ENVIRONMENT");
    page += Tagged(Bold("ZELTPLAN_HOME"),
                   "the folder that holds the data files, in place of the user's data folder.");
    page += Section("FILES");
    page += Tagged(Italic("~/.local/share/QRNT/Zeltplan/"),
                   "the data folder: data/almanac.dat and data/orbits.dat (the stored orbit data), "
                   "data/site.dat (the current site), pos/ (site files) and raw/ (receiver files). "
                   "XDG_DATA_HOME replaces ~/.local/share.");
    page += Tagged(Italic("~/.config/QRNT/Zeltplan.conf"), "the settings.");
    page += Tagged(Italic(std::string("bin/") + kPortableMarkerName),
                   "beside the executable, makes the installation portable: the data folder is then the "
                   "folder above bin, when it can be written. An installation below /usr or /opt is never "
                   "portable.");
    page += Section("EXAMPLES");
    page += Paragraph("The sky over Zurich on a morning, from a SEM almanac:");
    // With .nf, the example command stays on one line exactly as given, and .RS indents it.
    page += ".PP\n.nf\n.RS\n" +
            Roff("zeltplan almanac.sem.txt --site 47.37,8.54,410 --start \"2026-12-14 07:00\" --duration 6 "
                 "--tz +01:00 --text at-time") +
            "\n.RE\n.fi\n";
    return page;
}
