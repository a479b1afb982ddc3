#include "engine/SvSet.h"

#include "engine/CArchive.h"

#include <bit>

namespace
{

constexpr std::uint32_t kGpsMask = 0xFFFFFFFFu;

bool IsIndex(int i)
{
    return i >= 0 && i < kCatalogueSize;
}

} // namespace

void SvSet::Add(int i)
{
    if (IsIndex(i))
        words_[i / kWordBits] |= std::uint64_t{1} << (i % kWordBits);
}

void SvSet::Remove(int i)
{
    if (IsIndex(i))
        words_[i / kWordBits] &= ~(std::uint64_t{1} << (i % kWordBits));
}

int SvSet::Count() const
{
    int count = 0;
    for (const std::uint64_t word : words_)
        count += std::popcount(word);
    return count;
}

int SvSet::First() const
{
    int pos = -1;
    return Next(pos);
}

int SvSet::Last() const
{
    int pos = kCatalogueSize;
    return Prev(pos);
}

int SvSet::Next(int& pos) const
{
    int start = pos < 0 ? 0 : pos + 1;
    pos = -1;
    for (int w = start / kWordBits; w < kWords && start < kCatalogueSize; ++w, start = w * kWordBits) {
        const std::uint64_t above = words_[w] & (~std::uint64_t{0} << (start % kWordBits));
        if (above != 0) {
            pos = w * kWordBits + std::countr_zero(above);
            break;
        }
    }
    return pos;
}

int SvSet::Prev(int& pos) const
{
    int end = pos > kCatalogueSize ? kCatalogueSize : pos; // members below `end`
    pos = -1;
    for (int w = (end - 1) / kWordBits; end > 0 && w >= 0; --w, end = (w + 1) * kWordBits) {
        const int bits = end - w * kWordBits;
        const std::uint64_t below =
            bits >= kWordBits ? words_[w] : words_[w] & ((std::uint64_t{1} << bits) - 1);
        if (below != 0) {
            pos = w * kWordBits + kWordBits - 1 - std::countl_zero(below);
            break;
        }
    }
    return pos;
}

int SvSet::Ordinal(int i) const
{
    if (!Contains(i))
        return -1;
    int rank = 0;
    for (int w = 0; w < i / kWordBits; ++w)
        rank += std::popcount(words_[w]);
    return rank + std::popcount(words_[i / kWordBits] & ((std::uint64_t{1} << (i % kWordBits)) - 1));
}

int SvSet::At(int n) const
{
    if (n < 0)
        return -1;
    int pos = First();
    for (int i = 0; i < n && pos >= 0; ++i)
        Next(pos);
    return pos;
}

SvSet SvSet::Intersection(const SvSet& other) const
{
    SvSet both;
    for (int w = 0; w < kWords; ++w)
        both.words_[w] = words_[w] & other.words_[w];
    return both;
}

SvSet SvSet::Without(const SvSet& other) const
{
    SvSet rest;
    for (int w = 0; w < kWords; ++w)
        rest.words_[w] = words_[w] & ~other.words_[w];
    return rest;
}

SvSet SvSet::OfSystem(GnssSystem system) const
{
    SvSet members;
    for (int i = SystemFirstIndex(system); i < SystemEndIndex(system); ++i) {
        if (Contains(i))
            members.Add(i);
    }
    return members;
}

void SvSet::SetMask(std::uint32_t mask)
{
    words_[0] = (words_[0] & ~std::uint64_t{kGpsMask}) | mask;
}

bool SvSet::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteU32(Mask());
        return true;
    }
    std::uint32_t mask = 0;
    if (!archive.ReadU32(mask))
        return false;
    SetMask(mask);
    return true;
}
