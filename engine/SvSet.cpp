#include "engine/SvSet.h"

#include "engine/CArchive.h"

#include <bit>

namespace
{

constexpr int kBits = 32;

bool IsIndex(int i)
{
    return i >= 0 && i < kBits;
}

std::uint32_t Bit(int i)
{
    return std::uint32_t{1} << i;
}

} // namespace

void SvSet::Add(int i)
{
    if (IsIndex(i))
        mask_ |= Bit(i);
}

bool SvSet::Contains(int i) const
{
    return IsIndex(i) && (mask_ & Bit(i)) != 0;
}

int SvSet::Count() const
{
    return std::popcount(mask_);
}

int SvSet::First() const
{
    return mask_ == 0 ? -1 : std::countr_zero(mask_);
}

int SvSet::Last() const
{
    return mask_ == 0 ? -1 : kBits - 1 - std::countl_zero(mask_);
}

int SvSet::Next(int& pos) const
{
    const std::uint32_t above = pos < 0 ? mask_ : (pos >= kBits - 1 ? 0 : mask_ & ~(Bit(pos + 1) - 1));
    pos = above == 0 ? -1 : std::countr_zero(above);
    return pos;
}

int SvSet::Prev(int& pos) const
{
    const std::uint32_t below = pos >= kBits ? mask_ : (pos <= 0 ? 0 : mask_ & (Bit(pos) - 1));
    pos = below == 0 ? -1 : kBits - 1 - std::countl_zero(below);
    return pos;
}

int SvSet::Ordinal(int i) const
{
    return Contains(i) ? std::popcount(mask_ & (Bit(i) - 1)) : -1;
}

int SvSet::At(int n) const
{
    int pos = -1;
    for (int i = 0; i <= n; ++i) {
        if (Next(pos) < 0)
            return -1;
    }
    return pos;
}

bool SvSet::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteU32(mask_);
        return true;
    }
    return archive.ReadU32(mask_);
}
