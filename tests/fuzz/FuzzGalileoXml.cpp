// Runs the tag scanner, the Galileo almanac XML reader and its content test over arbitrary bytes.
#include "almanac/GalileoAlmanacXml.h"
#include "almanac/KeplerAlmanac.h"
#include "almanac/OrbitBounds.h"
#include "almanac/XmlTagScanner.h"

#include <cstdint>
#include <string_view>

namespace
{

// Every call moves forward, so a text gives at most one piece per character and then stays finished.
void CheckScanner(std::string_view text)
{
    XmlTagScanner scanner(text);
    std::size_t pieces = 0;
    while (scanner.Next().kind != XmlTagScanner::Kind::Finished) {
        if (++pieces > text.size())
            __builtin_trap();
    }
    if (scanner.Next().kind != XmlTagScanner::Kind::Finished)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckScanner(text);
    LooksLikeGalileoAlmanacXml(text);

    const OrbitFileResult result = ReadGalileoAlmanacXmlBytes(data, size);
    if (result.recordsRead != static_cast<long>(result.data.kepler.size()) || result.recordsSkipped < 0 ||
        result.errorText.empty() != (result.recordsRead > 0))
        __builtin_trap();
    for (const KeplerRecord& r : result.data.kepler) {
        if (r.sat.system != GnssSystem::Galileo || !IsCatalogued(r.sat) || r.message != NavMessage::Almanac ||
            !IsPlausible(r) || r.referenceOfWeek < 0 || r.referenceOfWeek >= kAlmanacValiditySeconds)
            __builtin_trap();
    }
    return 0;
}
