#pragma once

#include <string>

// The text a field of `kind` (1..11) shows for `value`, without its leading and trailing blanks and
// at most 19 characters, in UTF-8. Kind 0 has no text (out becomes empty); for any other kind `out`
// is left as it was. Returns out.
std::string& FormatFieldValue(double value, int kind, std::string& out);
