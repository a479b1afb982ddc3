#pragma once

#include <cstdint>

class CArchive;

// A set of satellites held as one 32-bit mask: index i (0..31) stands for PRN i + 1. Indices outside
// 0..31 are never members; adding one does nothing.
class SvSet
{
  public:
    void Clear() { mask_ = 0; }
    void Add(int i);
    bool Contains(int i) const;
    int Count() const;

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

    std::uint32_t Mask() const { return mask_; }
    void SetMask(std::uint32_t mask) { mask_ = mask; }

    // The mask as one u32. Returns false when loading ran out of bytes.
    bool Serialize(CArchive& archive);

    bool operator==(const SvSet&) const = default;

  private:
    std::uint32_t mask_ = 0;
};
