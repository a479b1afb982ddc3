#pragma once

#include "engine/GpsTime.h"

#include <string>
#include <string_view>

// The pieces of the files that other tools read: numbers as the C locale writes them whatever the
// user's locale, ISO 8601 times with their offset, and JSON strings. Each appends to `out`, so that
// a file of many rows is built without a text per value.

// `value` with `decimals` digits after the point, rounded to nearest; nothing for NaN or an infinity,
// which no reader of the files could take for a number.
void AppendFixed(std::string& out, double value, int decimals);
void AppendInteger(std::string& out, long long value);

// "YYYY-MM-DDTHH:MM:SS+HH:MM" of the UTC time `t` on a clock `offset` seconds ahead of UTC, to the
// nearest second; an offset with seconds adds ":SS" to the offset.
void AppendIsoTime(std::string& out, GpsTime t, double offset);
std::string IsoTime(GpsTime t, double offset);

// `text` as a JSON string, quotes included; control characters escaped, each byte that is not part
// of well-formed UTF-8 written as U+FFFD, the rest as it is.
void AppendJsonString(std::string& out, std::string_view text);
