#include "engine/SampleCache.h"

#include <algorithm>
#include <new>

bool SampleCache::Allocate(int sv)
{
    try {
        samples_[sv].assign(kSampleSlotCount, SampleSlot{});
        flags_[sv].assign(kSampleSlotCount, 0);
    } catch (const std::bad_alloc&) {
        samples_[sv].clear();
        return false;
    }
    return true;
}

void SampleCache::FreeAll()
{
    for (std::vector<SampleSlot>& slots : samples_)
        std::vector<SampleSlot>().swap(slots);
    for (std::vector<std::uint32_t>& flags : flags_)
        std::vector<std::uint32_t>().swap(flags);
}

bool SampleCache::Has(int sv) const
{
    return sv >= 0 && sv < kCatalogueSize && !samples_[sv].empty();
}

void SampleCache::InvalidateAll()
{
    for (std::vector<std::uint32_t>& flags : flags_)
        std::fill(flags.begin(), flags.end(), 0);
}

void SampleCache::InvalidateSlot(int k)
{
    for (std::vector<std::uint32_t>& flags : flags_) {
        if (!flags.empty())
            flags[k] = 0;
    }
}
