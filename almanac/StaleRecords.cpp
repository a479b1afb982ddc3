#include "almanac/StaleRecords.h"

#include <algorithm>
#include <cstddef>

namespace
{

// The share of records below the span's start and above its end.
constexpr double kOutsideShare = 0.1;

struct Span {
    double first = 0;
    double last = 0;

    bool Holds(double reference, bool healthy) const
    {
        const double margin = healthy ? kStaleMargin : kStaleUnhealthyMargin;
        return reference >= first - margin && reference <= last + margin;
    }
};

Span SpanOf(std::vector<double> references)
{
    std::ranges::sort(references);
    const auto at = [&references](double share) {
        return references[static_cast<std::size_t>(share * static_cast<double>(references.size() - 1))];
    };
    return {at(kOutsideShare), at(1 - kOutsideShare)};
}

} // namespace

std::vector<SatelliteId> DropStaleRecords(OrbitData& data)
{
    std::vector<double> references;
    for (const KeplerRecord& r : data.kepler) {
        if (r.message != NavMessage::Almanac)
            references.push_back(r.reference);
    }
    for (const GlonassEphemeris& e : data.glonassEphemerides)
        references.push_back(e.reference);
    if (references.empty())
        return {};
    const Span span = SpanOf(std::move(references));
    std::vector<SatelliteId> dropped;
    std::erase_if(data.kepler, [&](const KeplerRecord& r) {
        const bool drop = r.message != NavMessage::Almanac && !span.Holds(r.reference, r.healthy);
        if (drop)
            dropped.push_back(r.sat);
        return drop;
    });
    std::erase_if(data.glonassEphemerides, [&](const GlonassEphemeris& e) {
        const bool drop = !span.Holds(e.reference, e.healthy);
        if (drop)
            dropped.push_back({GnssSystem::Glonass, e.slot});
        return drop;
    });
    std::sort(dropped.begin(), dropped.end());
    return dropped;
}
