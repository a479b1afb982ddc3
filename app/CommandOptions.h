#pragma once

#include <string>
#include <vector>

// What a shell offers when it completes an option's value.
enum class ValueCompletion {
    kNone,    // a value of the user's own: a number, a date, a name
    kFile,    // a file name, with one of the extensions `choices` lists when it lists any
    kChoices, // one of `choices`
};

// One option of the command line. The parser, --help, the manual page and the shell completions all
// take the options from this one table.
struct CommandOption {
    std::string name;  // "--site"
    std::string alias; // a short name, or empty
    std::string value; // what the value looks like, "LAT,LON,HEIGHT[,NAME]"; empty for a flag
    bool valueOptional = false;
    std::string help; // one paragraph
    ValueCompletion completion = ValueCompletion::kNone;
    std::vector<std::string> choices;
};

// Every option, in the order --help lists them.
const std::vector<CommandOption>& CommandOptions();
// The option named `name` (or aliased so); null for an argument that names none.
const CommandOption* FindCommandOption(const std::string& name);
// "a, b or c" of the choices of the option named `name`.
std::string ChoicesText(const std::string& name);

struct ExitStatus {
    int code;
    std::string meaning;
};

// `parts` with `separator` between them.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator);

// The exit statuses of a command-line run, in order.
const std::vector<ExitStatus>& ExitStatuses();

// What the command line is for, the line that shows how it is called, and its --help text.
inline constexpr const char* kProgramSummary = "plan GNSS satellite observations from a survey site";
inline constexpr const char* kCommandSynopsis = "zeltplan [ALMANAC...] [options]";
std::string Usage();
