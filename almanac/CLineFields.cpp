/*
 * Splits at every comma, with no trimming. The fields are views of the caller's text, which must
 * outlive the object.
 */
#include "almanac/CLineFields.h"

CLineFields::CLineFields(std::string_view line)
{
    if (line.empty())
        return;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields_.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos)
            return;
        line.remove_prefix(comma + 1);
    }
}
