/*
 * Answers whether a direction is blocked by the site's curtain, and stores or loads the curtain
 * through an archive. IsObstructed settles the elevation bands before testing polygons through
 * FindObstruction, which lets the last drawn polygon win. Loading reads into locals and commits
 * only at the end.
 */
#include "engine/CObstructionArray.h"

#include "engine/CArchive.h"

namespace
{

// The least an obstruction takes in an archive: a class reference tag and a zero point count.
constexpr std::size_t kMinObstructionBytes = 4;

} // namespace

bool CObstructionArray::IsObstructed(std::int32_t az, std::int32_t el) const
{
    // The upper limit is tested first, so 900 and above are clear even if elevLowTenths were set
    // higher.
    if (el >= elevHighTenths)
        return false;
    if (el < elevLowTenths)
        return true;
    return FindObstruction(az, el) >= 0;
}

int CObstructionArray::FindObstruction(std::int32_t az, std::int32_t el) const
{
    // Scanning from the end makes the latest drawn polygon win where polygons overlap.
    for (int i = static_cast<int>(obstructions.size()) - 1; i >= 0; --i) {
        if (obstructions[i].Contains(az, el))
            return i;
    }
    return -1;
}

void CObstructionArray::CopyFrom(const CObstructionArray& other)
{
    // elevHighTenths is a shared constant, so these two fields are the whole copied state.
    obstructions = other.obstructions;
    elevLowTenths = other.elevLowTenths;
}

bool CObstructionArray::Differs(const CObstructionArray& other) const
{
    return !(*this == other);
}

bool CObstructionArray::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<std::uint32_t>(obstructions.size()));
        for (CObstruction& obstruction : obstructions) {
            archive.WriteObjectHeader(kObstructionClassName, kObstructionSchema);
            obstruction.Serialize(archive);
        }
        archive.WriteU32(static_cast<std::uint32_t>(elevLowTenths));
        return true;
    }
    std::uint32_t count = 0;
    // The least bytes each element takes is what the count is judged against.
    if (!archive.ReadCount(count, kMinObstructionBytes))
        return false;
    std::vector<CObstruction> loaded(count);
    for (CObstruction& obstruction : loaded) {
        if (!archive.ReadObjectHeader(kObstructionClassName, kObstructionSchema) ||
            !obstruction.Serialize(archive))
            return false;
    }
    std::uint32_t low = 0;
    if (!archive.ReadU32(low))
        return false;
    // Nothing is assigned until the trailing u32 is read, so any earlier failure leaves the
    // curtain as it was.
    obstructions = std::move(loaded);
    elevLowTenths = static_cast<std::int32_t>(low);
    return true;
}
