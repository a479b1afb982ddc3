#pragma once

#include <string>
#include <string_view>

// The text with every control character (C0, DEL, and C1 in UTF-8) replaced by '?', so that a
// name typed by a user or read from a file cannot move the cursor, ring the bell or start an escape
// sequence when it reaches a terminal or a CSV. For one line or one cell: line ends and tabs are
// replaced too.
std::string PrintableText(std::string_view text);
