/*
 * Checks PrintableText against a table: C0 controls, DEL and the UTF-8 form of the C1 CSI each
 * become one question mark, while ordinary and multi-byte printable characters pass through
 * unchanged.
 */
#include "base/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

TEST(PrintableText, ReplacesEveryControlCharacterAndKeepsTheRest)
{
    // In the last case a lone UTF-8 lead byte at the very end passes through as it is.
    const struct {
        std::string text;
        std::string printable;
    } cases[] = {
        {"Zürich Hönggerberg 47°", "Zürich Hönggerberg 47°"},
        {"\x1b[2J\x1b]0;owned\a", "?[2J?]0;owned?"},
        {"a\rb\nc\td", "a?b?c?d"},
        {std::string("nul\0end", 7), "nul?end"},
        {"del\x7f", "del?"},
        {"csi\xc2\x9b"
         "31m",
         "csi?31m"},                          // C1 CSI in UTF-8
        {"nbsp\xc2\xa0ok", "nbsp\xc2\xa0ok"}, // the next code point is printable
        {"cut\xc2", "cut\xc2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintableText(c.text), c.printable);
}
