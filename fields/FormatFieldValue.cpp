#include "fields/FormatFieldValue.h"

#include "fields/FieldKinds.h"
#include "fields/FieldText.h"

#include <string_view>

namespace
{

constexpr std::size_t kMaxFormattedLength = 19;

} // namespace

std::string& FormatFieldValue(double value, int kind, std::string& out)
{
    const std::unique_ptr<CField> field = CreateField(kind);
    if (!field)
        return out;
    field->SetValue(value);
    std::string_view text = field->Display();
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    // The cut is made on the single-byte text, so that it never splits a character.
    out = Latin1ToUtf8(text.substr(0, kMaxFormattedLength));
    return out;
}
