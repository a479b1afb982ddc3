/*
 * Lists a record's lines, from its first '!' up to its ETX, splitting at CR. CLineFields then
 * splits each line at commas into views of the caller's record. An LF counts only after a CR: for
 * example, "!a\r\n\r\nb" gives the lines "!a" and "b".
 */
#include "almanac/CRecordLines.h"

#include "almanac/MVarRecord.h"

#include <algorithm>
#include <string_view>

namespace
{

constexpr char kLinesStart = '!';

// Past the CRs and then the LFs that close a line.
std::size_t SkipLineEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] == '\r')
        ++at;
    while (at < text.size() && text[at] == '\n')
        ++at;
    return at;
}

} // namespace

CRecordLines::CRecordLines(const char* record, std::size_t length)
{
    std::string_view text(record, length);
    text = text.substr(0, text.find(kRecordEtx));
    std::size_t at = text.find(kLinesStart);
    if (at == std::string_view::npos)
        return;
    while (at < text.size()) {
        // An LF that comes before any CR stays inside the line's text.
        const std::size_t lineEnd = std::min(text.find('\r', at), text.size());
        lines_.emplace_back(text.substr(at, lineEnd - at));
        at = lineEnd;
        // Empty lines are line ends too.
        while (at < text.size() && text[at] == '\r')
            at = SkipLineEnd(text, at);
    }
}
