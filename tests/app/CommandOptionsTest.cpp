// The option table against the parser, and the texts made from it: --help, the manual page and the
// shells' completions.

#include "app/CommandOptions.h"
#include "app/CommandLine.h"
#include "app/ManualPage.h"
#include "app/ShellCompletion.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Every spelling an option answers to: its name, and also its alias when the table gives one.
std::vector<std::string> Names(const CommandOption& option)
{
    std::vector<std::string> names = {option.name};
    if (!option.alias.empty())
        names.push_back(option.alias);
    return names;
}

// Splits the text on '\n' with getline, so a final newline adds no empty line and a last line
// without one is still kept.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The option as roff prints it in the manual, minus signs escaped.
std::string InRoff(const std::string& name)
{
    // For example, "--dop" becomes "\-\-dop", the form the manual page is searched for.
    std::string escaped;
    for (const char c : name)
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

} // namespace

// The parser knows every option of the table under each of its names, and no other.
TEST(CommandOptions, TheParserUnderstandsEveryOptionOfTheTable)
{
    for (const CommandOption& option : CommandOptions()) {
        for (const std::string& name : Names(option)) {
            std::vector<std::string> arguments = {name};
            if (!option.value.empty() && !option.valueOptional)
                arguments.push_back("?");
            const CommandLineParse parse = ParseCommandLine(arguments);
            EXPECT_EQ(parse.error.find("unknown option"), std::string::npos) << name << ": " << parse.error;
        }
    }
    // The reverse check: a name that is not in the table is unknown to both the lookup and the
    // parser.
    EXPECT_EQ(FindCommandOption("--no-such-option"), nullptr);
    EXPECT_EQ(ParseCommandLine({"--no-such-option"}).error, "--no-such-option: unknown option");
    EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
}

// Every value a completion offers is one the parser takes, and a value it refuses is answered with
// the table's choices.
TEST(CommandOptions, EveryChoiceIsAValueTheParserTakes)
{
    // Only options whose completion offers a fixed list of choices are checked.
    for (const CommandOption& option : CommandOptions()) {
        if (option.completion != ValueCompletion::kChoices)
            continue;
        ASSERT_FALSE(option.choices.empty()) << option.name;
        for (const std::string& choice : option.choices) {
            const std::string error = ParseCommandLine({option.name, choice}).error;
            // A choice may still fail for another reason, such as needing a second option, so only
            // an "expected" refusal counts against it.
            EXPECT_EQ(error.find(option.name + ": expected"), std::string::npos)
                << option.name << " " << choice;
        }
        const std::string refused = ParseCommandLine({option.name, "none-such"}).error;
        // A refused value must be answered with "<option>: expected " followed by ChoicesText for
        // that option.
        EXPECT_EQ(refused, option.name + ": expected " + ChoicesText(option.name)) << option.name;
    }
    EXPECT_EQ(ChoicesText("--dop"), "gdop, pdop, hdop, vdop or tdop");
}

TEST(CommandOptions, UsageListsEveryOptionAndExitStatusWithinItsWidth)
{
    const std::string usage = Usage();
    // rfind from position 0 can match only at the start, so this checks that the text begins with
    // the usage line.
    EXPECT_EQ(usage.rfind("usage: zeltplan [ALMANAC...] [options]\n", 0), 0u);
    for (const CommandOption& option : CommandOptions()) {
        // The form as listed is two spaces, then the alias and a comma if there is an alias, then
        // the name, then the value placeholder.
        std::string listed = "  " + (option.alias.empty() ? "" : option.alias + ", ") + option.name;
        listed += option.value.empty() ? "" : " " + option.value;
        const std::size_t at = usage.find("\n" + listed);
        ASSERT_NE(at, std::string::npos) << listed;
        // at points at the newline, so at + 1 + listed.size() is the character after the entry.
        // Requiring white space there stops a name from matching as the prefix of a longer one.
        EXPECT_TRUE(std::isspace(static_cast<unsigned char>(usage[at + 1 + listed.size()]))) << listed;
    }
    // The statuses as one text, wherever the lines break.
    std::string statuses = usage.substr(usage.find("exit status: "));
    // Newlines become spaces so the status text matches wherever the usage wraps it.
    std::replace(statuses.begin(), statuses.end(), '\n', ' ');
    EXPECT_EQ(statuses.rfind("exit status: 0 done; 2 an option that cannot be used; 3 ", 0), 0u);
    EXPECT_NE(statuses.find("6 done, but records of a damaged almanac file were skipped"), std::string::npos);
    for (const std::string& line : Lines(usage))
        EXPECT_LE(line.size(), 100u) << line;
    // A help too long for the line continues below its start.
    EXPECT_NE(
        usage.find("  --size WxH                          page size in millimetres for --render (default "
                   "297x210); a\n                                      view larger"),
        std::string::npos)
        << usage;
}

TEST(CommandOptions, TheManualPageDescribesEveryOptionAndExitStatus)
{
    // The version text passed in appears in the .TH header.
    const std::string page = ManualPage("9.8");
    EXPECT_EQ(page.rfind(".TH ZELTPLAN 1 \"\" \"zeltplan 9.8\" \"User Commands\"\n.nh\n.ad l\n", 0), 0u);
    EXPECT_NE(page.find(".SH NAME\nzeltplan \\- plan GNSS satellite observations"), std::string::npos);
    for (const CommandOption& option : CommandOptions()) {
        // The alias and the name are bold and minus-escaped, with the alias first and followed by
        // a comma, under a .TP.
        const std::string tag = ".TP\n" +
                                (option.alias.empty() ? "" : "\\fB" + InRoff(option.alias) + "\\fR, ") +
                                "\\fB" + InRoff(option.name) + "\\fR";
        EXPECT_NE(page.find(tag), std::string::npos) << option.name;
    }
    for (const ExitStatus& status : ExitStatuses())
        EXPECT_NE(page.find(".TP\n\\fB" + std::to_string(status.code) + "\\fR\n"), std::string::npos);
    EXPECT_NE(page.find("zeltplan.portable"), std::string::npos);
    // A line starting with a dot or a quote is a request: none but the page's own.
    const std::set<std::string> requests = {".TH", ".SH", ".PP", ".TP", ".nf",
                                            ".fi", ".RS", ".RE", ".nh", ".ad"};
    // roff reads a line starting with '.' or "'" as a request, so each dot line must be one of the
    // known requests and no line may start with a quote.
    for (const std::string& line : Lines(page)) {
        if (line.starts_with(".")) {
            EXPECT_TRUE(requests.contains(line.substr(0, line.find(' ')))) << line;
        }
        EXPECT_FALSE(line.starts_with("'")) << line;
    }
}

// The bash script, run with bash-completion's two helpers stood in for: the names and values it
// offers for what has been typed.
TEST(CommandOptions, BashCompletesOptionsAndTheirValues)
{
    namespace fs = std::filesystem;
    if (std::system("bash -c true") != 0)
        GTEST_SKIP() << "no bash";
    // The process id in the file name keeps runs at the same time from sharing one script.
    const fs::path script =
        fs::path(testing::TempDir()) / ("zeltplan-completion-" + std::to_string(getpid()));
    std::ofstream(script) << BashCompletion();
    const auto complete = [&script](const std::string& words) {
        // Two helpers are replaced by stubs: _init_completion sets cur and prev from the words,
        // and _filedir answers "files:" plus its argument, so the file filter the script asks for
        // shows in the output. COMP_CWORD is set to the last word.
        const std::string command =
            "bash -c '_init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}; "
            "}; "
            "_filedir() { COMPREPLY=(\"files:$1\"); }; . " +
            script.string() + " && complete -p zeltplan >/dev/null && COMP_WORDS=(" + words +
            "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); _zeltplan; echo \"${COMPREPLY[*]}\"'";
        // pclose is the deleter, so the pipe is closed when it goes out of scope; if popen fails,
        // the loop does not run.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        for (int c = 0; pipe && (c = std::fgetc(pipe.get())) != EOF;)
            out += static_cast<char>(c);
        return out;
    };
    const struct {
        const char* words;
        const char* offered;
    } cases[] = {
        {"zeltplan --dop \"\"", "gdop pdop hdop vdop tdop\n"},
        {"zeltplan --format gl", "glonass-agl\n"},
        {"zeltplan --render pol", "polar\n"},
        {"zeltplan --min-", "--min-sats --min-per-system --min-length\n"},
        {"zeltplan --ve", "--version\n"},
        {"zeltplan --out \"\"", "files:png|svg|pdf\n"},
        {"zeltplan --site-file \"\"", "files:pos\n"},
        {"zeltplan --horizon \"\"", "files:\n"},
        {"zeltplan --start \"\"", "\n"},
        {"zeltplan \"\"", "files:\n"},
    };
    // Each expected text is the COMPREPLY words joined by spaces plus echo's newline; for example,
    // "--min-" offers the three options that start with it.
    for (const auto& c : cases)
        EXPECT_EQ(complete(c.words), c.offered) << c.words;
    fs::remove(script);
}

TEST(CommandOptions, ZshCompletionSpecifiesEveryOption)
{
    const std::string script = ZshCompletion();
    EXPECT_EQ(script.rfind("#compdef zeltplan\n", 0), 0u);
    const std::vector<std::string> lines = Lines(script);
    for (const CommandOption& option : CommandOptions()) {
        // Each option must appear on exactly one line, in one of the three forms in which a zsh
        // spec puts '[' after the name.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&option](const std::string& line) {
                                    return line.find(option.name + "[") != std::string::npos ||
                                           line.find(option.name + "'[") != std::string::npos ||
                                           line.find(option.name + "}'[") != std::string::npos;
                                }),
                  1)
            << option.name;
    }
    EXPECT_NE(
        script.find("'--dop[the dilution of precision shown]:gdop|pdop|hdop|vdop|tdop:(gdop pdop hdop vdop "
                    "tdop)'"),
        std::string::npos)
        << script;
    EXPECT_NE(script.find("'--start[local start of the epoch]:\"YYYY-MM-DD HH\\:MM\\[\\:SS\\]\": '"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("'--update[download the current orbit data"), std::string::npos);
    // The double colon makes --update's list of systems optional.
    EXPECT_NE(script.find("]::\\[G,R,E,C,J,I\\]: '"), std::string::npos) << "--update's systems are optional";
}

TEST(CommandOptions, ZshReadsTheCompletionScript)
{
    if (std::system("zsh -c true 2>/dev/null") != 0)
        GTEST_SKIP() << "no zsh (tools/install-deps installs it)";
    const std::string script = ZshCompletion();
    const std::string path = testing::TempDir() + "_zeltplan-" + std::to_string(getpid());
    std::ofstream(path) << script;
    // zsh -n parses the script without running it, so status 0 means zsh can read it.
    EXPECT_EQ(std::system(("zsh -n " + path).c_str()), 0);
    std::remove(path.c_str());
}
