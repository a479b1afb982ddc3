#include "engine/SampleCache.h"

#include <new>

bool SampleCache::Allocate(int sv)
{
    try {
        samples_[sv].assign(kSampleSlotCount, SampleSlot{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void SampleCache::FreeAll()
{
    for (std::vector<SampleSlot>& slots : samples_)
        std::vector<SampleSlot>().swap(slots);
}

bool SampleCache::Has(int sv) const
{
    return sv >= 0 && sv < kCatalogueSize && !samples_[sv].empty();
}

void SampleCache::InvalidateAll()
{
    for (std::vector<SampleSlot>& slots : samples_) {
        for (SampleSlot& slot : slots)
            slot.sampleFlags = 0;
    }
}

void SampleCache::InvalidateSlot(int k)
{
    for (std::vector<SampleSlot>& slots : samples_) {
        if (!slots.empty())
            slots[k].sampleFlags = 0;
    }
}
