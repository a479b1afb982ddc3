#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Where a skyline comes from, for the outputs that name it.
struct SkylineSource {
    std::vector<std::string> tiles; // the elevation tiles' file names
    double antennaHeightM = 0;
    double radiusM = 0;
    double groundHeightM = 0; // of the elevation model at the site

    bool operator==(const SkylineSource&) const = default;
};

// The skyline that the ground around the site draws: the elevation of its top edge at every tenth
// of a degree of azimuth, in tenths of a degree. A satellite under it is hidden, whatever the
// curtain says. Without terrain nothing is hidden.
class TerrainSkyline
{
  public:
    static constexpr int kAzimuthSteps = 3600; // tenths of a degree

    TerrainSkyline() { elevTenths_.fill(kNothingHidden); }
    TerrainSkyline(const std::array<std::int16_t, kAzimuthSteps>& elevTenths, SkylineSource source)
        : elevTenths_(elevTenths), source_(std::move(source)), inUse_(true)
    {
    }

    bool InUse() const { return inUse_; }
    const SkylineSource& Source() const { return source_; }
    // The azimuth as the samples keep it, truncated to [0, 3600) tenths; 3600 is north again.
    bool Hides(std::int32_t azTenths, std::int32_t elTenths) const
    {
        return elTenths < elevTenths_[static_cast<std::uint32_t>(azTenths) % kAzimuthSteps];
    }
    std::int32_t ElevationTenths(int azTenths) const { return elevTenths_[azTenths]; }

    bool operator==(const TerrainSkyline&) const = default;

  private:
    static constexpr std::int16_t kNothingHidden = -900;

    std::array<std::int16_t, kAzimuthSteps> elevTenths_{};
    SkylineSource source_;
    bool inUse_ = false;
};
