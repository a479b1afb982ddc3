// The site file read from disk: the file-level reader gives exactly what decoding its bytes gives.
#include "ScratchFile.h"
#include "document/SiteFile.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = ReadSiteFile(ScratchFile(data, size));
    const auto decoded = DecodeSiteFile(std::span(data, size));
    if (read.has_value() != decoded.has_value())
        __builtin_trap();
    if (!read)
        return 0;
    if (read->name != decoded->name || read->curtain != decoded->curtain ||
        read->latitude != decoded->latitude || read->longitude != decoded->longitude ||
        read->altitude != decoded->altitude)
        __builtin_trap();
    if (!std::isfinite(read->latitude) || std::fabs(read->latitude) > 1.5707963267948966 ||
        !std::isfinite(read->longitude) || !std::isfinite(read->altitude))
        __builtin_trap();
    return 0;
}
