#pragma once

#include <cstdint>

// Numbers in text that need not be NUL-terminated, read as scanf's "%u" and "%x" read them (white
// space skipped, an optional '+', digits up to the first character that cannot belong to the number)
// but never past `end`, and with a value too large reported as a failure rather than wrapped.
// On success `pos` moves past the number.
bool ScanUnsigned(const char*& pos, const char* end, std::uint32_t max, std::uint32_t& value);
// Also takes an optional "0x" prefix; fails above 32 bits.
bool ScanHex(const char*& pos, const char* end, std::uint32_t& value);
