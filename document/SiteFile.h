#pragma once

#include "engine/CObstructionArray.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a site file holds: the site's name, position and curtain.
struct SiteRecord {
    std::string name;
    double latitude = 0;  // radians
    double longitude = 0; // radians
    double altitude = 0;  // metres
    CObstructionArray curtain;
};

std::vector<std::uint8_t> EncodeSiteFile(const SiteRecord& site);
// Nothing when the bytes do not hold a whole site record.
std::optional<SiteRecord> DecodeSiteFile(std::span<const std::uint8_t> bytes);

// Written through a temporary file; false when it could not be written.
bool WriteSiteFile(const std::string& path, const SiteRecord& site);
// The same for the stored site, which two running programs may both write: under its lock file.
bool WriteStoredSiteFile(const std::string& path, const SiteRecord& site);
// Nothing when the file cannot be opened or does not hold a site record.
std::optional<SiteRecord> ReadSiteFile(const std::string& path);
