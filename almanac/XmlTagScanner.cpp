#include "almanac/XmlTagScanner.h"

#include <array>

namespace
{

struct Markup {
    std::string_view open;
    std::string_view close;
};

// The markup that carries no element, with what ends it.
constexpr std::array<Markup, 4> kSkippedMarkup = {{
    {"<!--", "-->"},
    {"<![CDATA[", "]]>"},
    {"<?", "?>"},
    {"<!", ">"},
}};

bool IsNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The offset of the '>' that closes the tag starting at text[0], passing over quoted attribute values.
std::size_t TagEnd(std::string_view text)
{
    char quote = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

} // namespace

XmlTagScanner::Piece XmlTagScanner::Next()
{
    for (;;) {
        if (rest_.empty())
            return {};
        if (rest_.front() != '<') {
            const std::size_t lt = rest_.find('<');
            const std::string_view text = rest_.substr(0, lt);
            rest_.remove_prefix(text.size());
            return {Kind::Text, {}, text};
        }
        const Markup* skipped = nullptr;
        for (const Markup& markup : kSkippedMarkup) {
            if (rest_.starts_with(markup.open)) {
                skipped = &markup;
                break;
            }
        }
        if (skipped == nullptr)
            return Tag();
        const std::size_t close = rest_.find(skipped->close, skipped->open.size());
        if (close == std::string_view::npos)
            return Fail();
        rest_.remove_prefix(close + skipped->close.size());
    }
}

XmlTagScanner::Piece XmlTagScanner::Tag()
{
    const std::size_t end = TagEnd(rest_);
    if (end == std::string_view::npos)
        return Fail();
    std::string_view inner = rest_.substr(1, end - 1);
    rest_.remove_prefix(end + 1);

    Kind kind = Kind::Start;
    if (inner.starts_with('/')) {
        kind = Kind::End;
        inner.remove_prefix(1);
    } else if (inner.ends_with('/')) {
        kind = Kind::Empty;
        inner.remove_suffix(1);
    }
    std::size_t length = 0;
    while (length < inner.size() && !IsNameEnd(inner[length]))
        ++length;
    if (length == 0)
        return Fail();
    return {kind, inner.substr(0, length), {}};
}

XmlTagScanner::Piece XmlTagScanner::Fail()
{
    rest_ = {};
    return {Kind::Malformed, {}, {}};
}
