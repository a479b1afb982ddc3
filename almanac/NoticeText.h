#pragma once

#include "almanac/OutageNotice.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The notices a text held. `skipped` counts the notices that could not be read (no number, a date
// or time that does not exist, a JDAY that is not the day of its date, a stop before the start, a
// follow-up whose reference is no notice number); `errorText` says why when no notice was read.
struct NoticeTextResult {
    std::vector<OutageNotice> notices;
    long skipped = 0;
    std::string errorText;
};

// Reads the notices of a text: GPS NANUs, Galileo NAGUs and QZSS NAQUs, one or several one after the
// other, each beginning at a line that starts "NOTICE ADVISORY TO" (lines before the first are a
// notice of their own when they hold a "NAGU TYPE:" or like line, as a page excerpt does). LF or
// CR LF line ends; keys and type names in any case; white space around keys and values ignored.
//
// NANU and NAQU: "KEY: VALUE" lines in section 1 (a GENERAL has its type on the first line and free
// text), times from CALENDAR DATE and TIME ZULU with the JDAY as a check, the DTG as the time of
// issue; a DECOM starts at UNUSABLE START. A NAQU type carries a signal prefix: only PNT_ and ALL_
// notices concern the satellite (PRN 193 to 202 is J01 to J10), any other signal's are information.
// NAGU: flush-left "KEY: VALUE" lines, "YYYY-MM-DD HH:MM" times; the satellite is its SPACE VEHICLE
// ID, or the SVID of the one GSAT it names when the GSC's assignment is known; a notice of some
// signals only is information. A NAGU as an RSS feed gives it, HTML-escaped markup, is read as the
// plain text the markup shows, and that plain text is the notice's `text`.
//
// Each notice's `text` is its lines with LF ends, the last one too; a notice read from lines without
// a title line gets its title line first. Reading the texts of notices joined one after the other
// gives those notices again. At most kMaxNotices notices are read; those beyond count as skipped.
NoticeTextResult ReadNotices(std::string_view text);

inline constexpr long kMaxNotices = 100000;

// The source whose notice the start of a file (some KiB of it) holds, the RSS or HTML form of a
// NAGU included; none when it holds no notice, as an almanac does not.
std::optional<NoticeSource> NoticeSourceOfText(std::string_view head);
