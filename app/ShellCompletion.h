#pragma once

#include <string>

// The shells' completion scripts for zeltplan, from the option table: bash's (loaded by
// bash-completion, whose helpers it uses) and zsh's (a _zeltplan function for compinit).
std::string BashCompletion();
std::string ZshCompletion();
