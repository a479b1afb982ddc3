#pragma once

#include "almanac/CLineFields.h"

#include <cstddef>
#include <vector>

// The lines of a line-layout record, from its first "!" to its ETX (or its end). A line ends at CR;
// further CRs and then LFs after it are skipped, and so are empty lines. A line with no CR before the
// ETX ends at the ETX. A record without "!" has no lines.
class CRecordLines
{
  public:
    CRecordLines() = default;
    CRecordLines(const char* record, std::size_t length);

    std::size_t Count() const { return lines_.size(); }
    // Lines are numbered from 0, the line that starts with "!".
    const CLineFields& Line(std::size_t index) const { return lines_[index]; }

  private:
    std::vector<CLineFields> lines_;
};
