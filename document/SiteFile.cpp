#include "document/SiteFile.h"

#include "base/AtomicFile.h"
#include "base/RegularFile.h"
#include "engine/CArchive.h"

#include <cmath>

namespace
{

// Far beyond any real site (a curtain of thousands of points takes kilobytes); a larger file is
// not a site file and is not read into memory.
constexpr std::uint64_t kMaxSiteFileBytes = std::uint64_t{16} * 1024 * 1024;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

} // namespace

std::vector<std::uint8_t> EncodeSiteFile(const SiteRecord& site)
{
    CArchive archive = CArchive::Storing();
    archive.WriteString(site.name);
    archive.WriteF64(site.latitude);
    archive.WriteF64(site.longitude);
    archive.WriteF64(site.altitude);
    CObstructionArray curtain = site.curtain;
    curtain.Serialize(archive);
    return archive.Bytes();
}

std::optional<SiteRecord> DecodeSiteFile(std::span<const std::uint8_t> bytes)
{
    CArchive archive = CArchive::Loading(bytes);
    SiteRecord site;
    if (!archive.ReadString(site.name) || !archive.ReadF64(site.latitude) ||
        !archive.ReadF64(site.longitude) || !archive.ReadF64(site.altitude) ||
        !site.curtain.Serialize(archive))
        return std::nullopt;
    // A position that no dialog can produce would turn every prediction into NaN.
    if (!std::isfinite(site.latitude) || !std::isfinite(site.longitude) || !std::isfinite(site.altitude) ||
        std::abs(site.latitude) > kHalfPi || std::abs(site.longitude) > kTwoPi)
        return std::nullopt;
    return site;
}

bool WriteSiteFile(const std::string& path, const SiteRecord& site)
{
    return WriteFileAtomically(path, EncodeSiteFile(site));
}

bool WriteStoredSiteFile(const std::string& path, const SiteRecord& site)
{
    return WriteStoreFile(path, EncodeSiteFile(site));
}

std::optional<SiteRecord> ReadSiteFile(const std::string& path)
{
    const auto bytes = ReadRegularFile(path, kMaxSiteFileBytes);
    if (!bytes)
        return std::nullopt;
    return DecodeSiteFile(*bytes);
}
