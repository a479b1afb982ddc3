#pragma once

#include "engine/CObstruction.h"

#include <cstdint>
#include <vector>

// The curtain: the site's obstructions in drawing order and the elevation below which every
// direction counts as obstructed.
class CObstructionArray
{
  public:
    static constexpr std::int32_t elevHighTenths = 900; // from here up nothing is obstructed

    std::vector<CObstruction> obstructions;
    std::int32_t elevLowTenths = 50;

    bool IsObstructed(std::int32_t az, std::int32_t el) const;
    // Index of the last obstruction (in drawing order) that contains the direction, or -1.
    int FindObstruction(std::int32_t az, std::int32_t el) const;

    void CopyFrom(const CObstructionArray& other);
    bool Differs(const CObstructionArray& other) const;

    // Element count, each obstruction as a serialised object, then elevLowTenths as a u32. Loading
    // fails without changing the curtain when the bytes are short, name another class or schema, or
    // carry a count they cannot hold.
    bool Serialize(CArchive& archive);

    bool operator==(const CObstructionArray&) const = default;
};
