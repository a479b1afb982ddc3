#pragma once

#include "engine/SatelliteCatalogue.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

inline constexpr int kEpochSampleCount = 121;          // samples 0..120 over the epoch
inline constexpr int kCurrentSlot = kEpochSampleCount; // the sample at the current time
inline constexpr int kSampleSlotCount = kEpochSampleCount + 1;

// Bits of a slot's flags.
inline constexpr std::uint32_t kSampleValuesValid = 1;      // the values and tenths hold this slot
inline constexpr std::uint32_t kSampleObstructionValid = 2; // kSampleObstructed holds this slot
inline constexpr std::uint32_t kSampleObstructed = 4;       // behind the curtain

// One cached evaluation of one satellite: a cache line of its own.
struct alignas(64) SampleSlot {
    double rangeM = 0;
    double rangeRate = 0; // m/s
    double azimuthRad = 0;
    double elevationRad = 0;
    double north = 0; // unit line of sight in the local frame, for the DOP
    double east = 0;
    double up = 0;
    std::int32_t azTenths = 0; // tenths of a degree, truncated toward zero
    std::int32_t elTenths = 0;
};

// The samples of every satellite that has storage, by catalogue index.
class SampleCache
{
  public:
    // Storage for one satellite with every flag clear; false when memory cannot be had.
    bool Allocate(int sv);
    void FreeAll();
    bool Has(int sv) const;

    // Clears every flag of every satellite with storage, or only those of slot `k`.
    void InvalidateAll();
    void InvalidateSlot(int k);

    // Slot k (0..121) of a satellite with storage, and its flags.
    SampleSlot& Slot(int sv, int k)
    {
        assert(Has(sv) && k >= 0 && k < kSampleSlotCount);
        return samples_[sv][k];
    }
    std::uint32_t& Flags(int sv, int k)
    {
        assert(Has(sv) && k >= 0 && k < kSampleSlotCount);
        return flags_[sv][k];
    }

  private:
    std::array<std::vector<SampleSlot>, kCatalogueSize> samples_;
    // Apart from the values, so that clearing them touches a few lines of memory, not every slot.
    std::array<std::vector<std::uint32_t>, kCatalogueSize> flags_;
};
