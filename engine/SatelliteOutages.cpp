#include "engine/SatelliteOutages.h"

#include <algorithm>

SatelliteOutages::SatelliteOutages(std::vector<Outage> outages)
{
    std::erase_if(outages, [](const Outage& o) { return CatalogueIndex(o.satellite) < 0; });
    std::stable_sort(outages.begin(), outages.end(), [](const Outage& a, const Outage& b) {
        const int ia = CatalogueIndex(a.satellite);
        const int ib = CatalogueIndex(b.satellite);
        return ia != ib ? ia < ib : a.start < b.start;
    });
    outages_ = std::move(outages);
    std::size_t next = 0;
    for (int sv = 0; sv < kCatalogueSize; ++sv) {
        first_[sv] = static_cast<std::uint32_t>(next);
        while (next < outages_.size() && CatalogueIndex(outages_[next].satellite) == sv)
            ++next;
    }
    first_[kCatalogueSize] = static_cast<std::uint32_t>(next);
}

std::span<const Outage> SatelliteOutages::Of(int sv) const
{
    if (sv < 0 || sv >= kCatalogueSize)
        return {};
    return std::span(outages_).subspan(first_[sv], first_[sv + 1] - first_[sv]);
}

const Outage* SatelliteOutages::At(int sv, GpsTime t) const
{
    // Outages of one satellite may overlap (a forecast beside an open one): any that holds t counts.
    for (const Outage& o : Of(sv)) {
        if (o.start > t)
            break;
        if (t < o.stop)
            return &o;
    }
    return nullptr;
}

bool SatelliteOutages::OutDuring(int sv, GpsTime from, GpsTime to) const
{
    const std::span<const Outage> outages = Of(sv);
    return std::any_of(outages.begin(), outages.end(),
                       [&](const Outage& o) { return o.start < to && o.stop > from; });
}
