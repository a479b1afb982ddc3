// The XML tag scanner: which pieces a text gives, and where it stops.
#include "almanac/XmlTagScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The pieces written one after another: <name> start, </name> end, <name/> empty, 'text', and ! for
// a malformed piece.
std::string Pieces(std::string_view text)
{
    using Kind = XmlTagScanner::Kind;
    XmlTagScanner scanner(text);
    std::string out;
    for (XmlTagScanner::Piece p = scanner.Next(); p.kind != Kind::Finished; p = scanner.Next()) {
        switch (p.kind) {
        case Kind::Start:
            out += "<" + std::string(p.name) + ">";
            break;
        case Kind::End:
            out += "</" + std::string(p.name) + ">";
            break;
        case Kind::Empty:
            out += "<" + std::string(p.name) + "/>";
            break;
        case Kind::Text:
            out += "'" + std::string(p.text) + "'";
            break;
        default:
            out += "!";
            break;
        }
    }
    return out;
}

TEST(XmlTagScanner, GivesTagsAndTextAndPassesOverMarkup)
{
    const struct {
        const char* text;
        const char* pieces;
    } kCases[] = {
        {"<a>1</a>", "<a>'1'</a>"},
        {"<?xml version=\"1.0\"?><a><!-- <b> --><b/></a>", "<a><b/></a>"},
        {"<!DOCTYPE a><a><![CDATA[<b>]]>x</a>", "<a>'x'</a>"},
        {"<a x=\"1>2\" y='>'>t</a >", "<a>'t'</a>"},
        {"<a\r\n>\r\n</a\t>", "<a>'\r\n'</a>"},
        {"<a><b /></a>", "<a><b/></a>"},
        // What does not close ends the scan.
        {"<a><!-- x", "<a>!"},
        {"<a><b", "<a>!"},
        {"<a x=\"1>", "!"},
        {"<a></>x", "<a>!"},
        {"<>", "!"},
        {"", ""},
        {"text", "'text'"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Pieces(c.text), c.pieces);
    }
}

} // namespace
