#pragma once

#include "terrain/HeightGrid.h"
#include "terrain/TerrainHorizon.h"

#include <optional>
#include <string>
#include <vector>

// The elevation tiles of a site and how far its horizon reaches, as the user chose them.
struct TerrainChoice {
    std::vector<std::string> tiles; // paths
    TerrainReach reach;

    bool operator==(const TerrainChoice&) const = default;
};

// The tiles of a choice, read once and kept, so that a site moved over them gets its horizon without
// reading them again.
class SiteTerrain
{
  public:
    // Reads every tile; false with the message naming the first that cannot be read, and nothing
    // changed then.
    bool Load(const TerrainChoice& choice, std::string& error);
    void Clear();
    bool Loaded() const { return !tiles_.empty(); }
    const TerrainChoice& Choice() const { return choice_; }

    // The horizon of a site at (latitude, longitude), radians; nothing, with the message, when the tiles
    // do not cover it or it lies on a void.
    std::optional<TerrainHorizon> HorizonAt(double latitudeRad, double longitudeRad,
                                            std::string& error) const;

  private:
    TerrainChoice choice_;
    std::vector<HeightGrid> tiles_;
};

// The file names of the tiles, without their folders.
std::vector<std::string> TileNames(const std::vector<std::string>& tiles);

// What the user should know of a horizon: rays that crossed voids or ran off the tiles, when many did;
// empty otherwise.
std::string HorizonWarning(const TerrainHorizon& horizon, const TerrainReach& reach);
