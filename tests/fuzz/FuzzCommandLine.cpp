// The command line's parsing over arbitrary arguments: the bytes split at NUL into arguments, and
// the whole text through every value parser.
#include "app/CommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const CommandLineParse parse = ParseCommandLine(arguments);
    if (parse.error.find('\n') != std::string::npos)
        std::abort();

    ParseSiteValue(text);
    ParseDateTimeValue(text);
    ParseDurationHoursValue(text);
    ParseTimeZoneValue(text);
    if (const auto mask = ParseMaskValue(text); mask && (*mask < 0 || *mask > 899))
        std::abort();
    ParseDeselectValue(text);
    ParseDopValue(text);
    ParseFormatValue(text);
    ParseSizeValue(text);
    return 0;
}
