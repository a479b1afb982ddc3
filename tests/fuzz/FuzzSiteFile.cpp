// Site files as the program reads them: whatever the bytes, a decoded site must encode back to a
// file that decodes to the same site.
#include "document/SiteFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto site = DecodeSiteFile(std::span(data, size));
    if (!site)
        return 0;
    const auto again = DecodeSiteFile(EncodeSiteFile(*site));
    if (!again || again->name != site->name || again->curtain != site->curtain ||
        again->latitude != site->latitude || again->longitude != site->longitude ||
        again->altitude != site->altitude)
        std::abort();
    return 0;
}
