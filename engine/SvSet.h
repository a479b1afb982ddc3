#pragma once

#include "engine/SatelliteCatalogue.h"

#include <array>
#include <cstdint>

class CArchive;

// A set of satellites by catalogue index (0..kCatalogueSize-1; index i < 32 is GPS PRN i + 1).
// Indices outside the catalogue are never members; adding one does nothing.
class SvSet
{
  public:
    void Clear() { words_ = {}; }
    void Add(int i);
    void Remove(int i);
    // Inline: the sample cache asks it for every slot it reads.
    bool Contains(int i) const
    {
        return i >= 0 && i < kCatalogueSize && (words_[i / kWordBits] >> (i % kWordBits) & 1) != 0;
    }
    int Count() const;
    bool Empty() const { return *this == SvSet{}; }

    // Iteration: First/Last give the lowest/highest member or -1; Next/Prev move `pos` to the
    // following/preceding member and return it, or set it to -1 and return -1 when none is left.
    int First() const;
    int Next(int& pos) const;
    int Last() const;
    int Prev(int& pos) const;

    // 0-based rank of member i among the members; -1 when i is not a member.
    int Ordinal(int i) const;
    // Index of the n-th member (0-based); -1 when the set has fewer members.
    int At(int n) const;

    // The members in both sets, and those of this set that are not in `other`.
    SvSet Intersection(const SvSet& other) const;
    SvSet Without(const SvSet& other) const;
    // The members of one system.
    SvSet OfSystem(GnssSystem system) const;

    // The GPS members as a 32-bit mask, bit i = PRN i + 1 (the form the profile and the archive
    // keep); SetMask replaces the GPS members and keeps the others.
    std::uint32_t Mask() const { return static_cast<std::uint32_t>(words_[0]); }
    void SetMask(std::uint32_t mask);

    // The GPS mask as one u32. Returns false when loading ran out of bytes.
    bool Serialize(CArchive& archive);

    bool operator==(const SvSet&) const = default;

  private:
    static constexpr int kWordBits = 64;
    static constexpr int kWords = (kCatalogueSize + kWordBits - 1) / kWordBits;
    std::array<std::uint64_t, kWords> words_{};
};
