#pragma once

#include <string_view>

// The pieces of an XML text in document order: start tags, end tags, empty-element tags and the
// character data between them, as views of the text. The XML declaration, processing instructions,
// comments, CDATA sections and DOCTYPE declarations are passed over; attributes are not read and
// entity references are left as written. Every call moves forward, so a scan ends after at most one
// piece per character of the text.
class XmlTagScanner
{
  public:
    enum class Kind { Start, End, Empty, Text, Finished, Malformed };

    struct Piece {
        Kind kind = Kind::Finished;
        std::string_view name; // the tag's name for Start, End and Empty
        std::string_view text; // the characters for Text
    };

    explicit XmlTagScanner(std::string_view text) : rest_(text) {}

    // The next piece; Finished at the end of the text. A markup that does not close or a tag without
    // a name gives Malformed, and Finished after it.
    Piece Next();

  private:
    Piece Tag();
    Piece Fail();

    std::string_view rest_;
};
