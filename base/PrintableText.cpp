/*
 * Copies the text byte by byte. It writes '?' for each byte below 0x20 or equal to 0x7F, and a
 * single '?' for each two-byte C1 sequence. All other bytes, including the rest of multibyte
 * UTF-8, pass through unchanged, so the result is never longer than the input.
 */
#include "base/PrintableText.h"

namespace
{

constexpr char kReplacement = '?';
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// C1 controls U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9F;

} // namespace

std::string PrintableText(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < kFirstPrintable || c == kDelete) {
            printable += kReplacement;
            continue;
        }
        // A lone 0xC2 as the last byte has no second byte to test and is kept as it is.
        if (c == kC1Lead && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= kC1First && next <= kC1Last) {
                printable += kReplacement;
                ++i;
                continue;
            }
        }
        printable += text[i];
    }
    return printable;
}
