/*
 * Generates the bash and zsh completion scripts as text from CommandOptions(). In bash, a case on
 * the previous word completes the value of each option that requires one. Otherwise it offers
 * option names for a word that starts with a dash, and files for any other word. In zsh, each
 * option becomes one _arguments spec, followed by a rest spec for orbit data files. SingleQuoted
 * wraps every spec so that the shell passes it unchanged, and ZshEscaped protects the characters
 * _arguments reads as separators.
 */
#include "app/ShellCompletion.h"

#include "app/CommandOptions.h"

namespace
{

// `text` inside single quotes of a shell.
std::string SingleQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `text` with the characters that have a meaning in a line of zsh's _arguments escaped.
std::string ZshEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == ':' || c == '[' || c == ']' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// What the completions say of an option: its help up to the first "; ".
std::string Brief(const std::string& help)
{
    // When there is no "; ", find returns npos, so substr keeps the whole help.
    return help.substr(0, help.find("; "));
}

std::string BashValueCase(const CommandOption& option)
{
    const std::string head = "        " + option.name + ")\n            ";
    switch (option.completion) {
    case ValueCompletion::kChoices:
        return head + "COMPREPLY=($(compgen -W " + SingleQuoted(Joined(option.choices, " ")) +
               " -- \"$cur\"))\n            return\n            ;;\n";
    case ValueCompletion::kFile: {
        std::string call = head + "_filedir";
        // For a file value, the choices are extensions joined with bars and passed to _filedir as
        // a pattern, for example 'sem|txt'.
        if (!option.choices.empty())
            call.append(" ").append(SingleQuoted(Joined(option.choices, "|")));
        return call + "\n            return\n            ;;\n";
    }
    case ValueCompletion::kNone:
        break;
    }
    // A value with no completion gets an empty reply. Returning here stops option names and file
    // names from being offered for it.
    return head + "return\n            ;;\n";
}

std::string ZshAction(const CommandOption& option)
{
    switch (option.completion) {
    case ValueCompletion::kChoices:
        return std::string("(").append(Joined(option.choices, " ")).append(")");
    case ValueCompletion::kFile:
        if (option.choices.empty())
            return "_files";
        // The (-.) qualifier keeps plain files, following links, whose extension is one of the
        // choices.
        return std::string("_files -g \"*.(").append(Joined(option.choices, "|")).append(")(-.)\"");
    case ValueCompletion::kNone:
        break;
    }
    // An action of a single space makes _arguments show the value's description and complete
    // nothing.
    return " ";
}

// The line of zsh's _arguments that offers an option.
std::string ZshOptionLine(const CommandOption& option)
{
    const std::string explanation = std::string("[").append(ZshEscaped(Brief(option.help))).append("]");
    if (option.name == "--help" || option.name == "--version") {
        // Either ends the run at once: nothing else is offered beside it.
        const std::string names =
            option.alias.empty() ? option.name : "{" + option.alias + "," + option.name + "}";
        // The exclusion list '(- *)' means that once this option is given, zsh offers no other
        // options and no further arguments.
        return "'(- *)'" + names + SingleQuoted(explanation);
    }
    // --source may be given again; the other options' last value counts, so one is offered once.
    const std::string repeat = option.name == "--source" ? "*" : "";
    std::string line = repeat + option.name + explanation;
    if (!option.value.empty())
        line += std::string(option.valueOptional ? "::" : ":") + ZshEscaped(option.value) + ":" +
                ZshAction(option);
    return SingleQuoted(line);
}

} // namespace

std::string BashCompletion()
{
    std::string script = "# bash completion for zeltplan, made from its option table\n\n"
                         "_zeltplan()\n{\n"
                         "    local cur prev words cword\n"
                         "    _init_completion || return\n\n"
                         "    case $prev in\n";
    std::vector<std::string> names;
    for (const CommandOption& option : CommandOptions()) {
        names.push_back(option.name);
        if (!option.alias.empty())
            names.push_back(option.alias);
        // Only options with a required value get a case. An optional value may be absent, so the
        // next word falls through to the general completion.
        if (!option.value.empty() && !option.valueOptional)
            script += BashValueCase(option);
    }
    // Aliases are offered beside long names. A word that does not start with a dash completes as a
    // file.
    script += "    esac\n\n"
              "    if [[ $cur == -* ]]; then\n"
              "        COMPREPLY=($(compgen -W " +
              SingleQuoted(Joined(names, " ")) +
              " -- \"$cur\"))\n"
              "        return\n"
              "    fi\n"
              "    _filedir\n"
              "} &&\n"
              "    complete -F _zeltplan zeltplan\n";
    return script;
}

std::string ZshCompletion()
{
    std::string script = "#compdef zeltplan\n# zsh completion for zeltplan, made from its option table\n\n"
                         "_arguments -s \\\n";
    for (const CommandOption& option : CommandOptions())
        script += "  " + ZshOptionLine(option) + " \\\n";
    // The rest spec '*' takes any number of plain arguments as orbit data files.
    return script + "  '*:orbit data file:_files'\n";
}
