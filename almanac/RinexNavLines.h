#pragma once

#include "almanac/GzipStream.h"

#include <cstddef>
#include <string_view>
#include <vector>

// The lines of a text read through a GzipStream, without their LF or CR LF. A line longer than
// kMaxLineLength is cut there and the rest of it up to its line end dropped: RINEX lines hold 80
// characters, so such a line is damage, and cutting it keeps the memory bounded.
class RinexNavLines
{
  public:
    static constexpr std::size_t kMaxLineLength = 1024;

    explicit RinexNavLines(GzipStream& stream);

    // The next line, valid until the next call; false at the end of the text.
    bool Next(std::string_view& line);
    // Whether the line Next gave last ended with a line end. The last line of a text cut short has
    // none.
    bool LastLineEnded() const { return lastLineEnded_; }
    // The number of the line Next gave last, counting from 1.
    long LineNumber() const { return lineNumber_; }

  private:
    bool Refill();

    GzipStream& stream_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool dropping_ = false; // dropping the rest of a line too long
    bool lastLineEnded_ = true;
    long lineNumber_ = 0;
};
