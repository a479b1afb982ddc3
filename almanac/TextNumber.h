#pragma once

#include <optional>
#include <string_view>

// The whole of `text` as one number, white space (CR and LF included) around it allowed, an optional
// '+' taken, independent of the locale; none when anything else is in it or the value does not fit.
std::optional<double> ParseFiniteDouble(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);

// `text` without the white space around it.
std::string_view TrimmedText(std::string_view text);
