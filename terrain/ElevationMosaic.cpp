#include "terrain/ElevationMosaic.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Lattice positions closer than this to a post are on it: the tiles' corners are written in
// decimal degrees that need not be exact multiples of their steps.
constexpr double kOnPost = 1e-6;

bool Reaches(const HeightGrid& tile, const GeoBox& box)
{
    return tile.SouthDeg() <= box.north && tile.northDeg >= box.south && tile.westDeg <= box.east &&
           tile.EastDeg() >= box.west;
}

// The index of the tile post nearest to lattice position `position`, or -1 when it lies off the
// tile by more than half a step.
int NearestPost(double position, int count)
{
    const double nearest = std::round(position);
    if (nearest < 0 || nearest > count - 1 || std::abs(position - nearest) > 0.5 + kOnPost)
        return -1;
    return static_cast<int>(nearest);
}

void CopyTile(const HeightGrid& tile, HeightGrid& grid)
{
    std::vector<int> tileCols(static_cast<std::size_t>(grid.cols));
    for (int col = 0; col < grid.cols; ++col)
        tileCols[col] =
            NearestPost((grid.westDeg + col * grid.lonStepDeg - tile.westDeg) / tile.lonStepDeg, tile.cols);
    for (int row = 0; row < grid.rows; ++row) {
        const int tileRow = NearestPost(
            (tile.northDeg - (grid.northDeg - row * grid.latStepDeg)) / tile.latStepDeg, tile.rows);
        if (tileRow < 0)
            continue;
        std::int16_t* out =
            grid.heights.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.cols);
        for (int col = 0; col < grid.cols; ++col) {
            if (tileCols[col] < 0)
                continue;
            // A void of one tile does not blank the height its neighbour has on the shared edge.
            const std::int16_t height = tile.At(tileRow, tileCols[col]);
            if (height != kVoidHeight)
                out[col] = height;
        }
    }
}

} // namespace

std::optional<ElevationMosaic> JoinTiles(std::span<const HeightGrid> tiles, const GeoBox& box)
{
    std::vector<const HeightGrid*> reaching;
    for (const HeightGrid& tile : tiles) {
        if (Reaches(tile, box))
            reaching.push_back(&tile);
    }
    if (reaching.empty())
        return std::nullopt;
    const HeightGrid& finest =
        **std::min_element(reaching.begin(), reaching.end(), [](const auto* a, const auto* b) {
            return a->latStepDeg * a->lonStepDeg < b->latStepDeg * b->lonStepDeg;
        });
    // The part of the area that the tiles cover, as far as their bounds tell.
    GeoBox area = {box.north, box.east, box.south, box.west};
    for (const HeightGrid* tile : reaching) {
        area.south = std::min(area.south, tile->SouthDeg());
        area.north = std::max(area.north, tile->northDeg);
        area.west = std::min(area.west, tile->westDeg);
        area.east = std::max(area.east, tile->EastDeg());
    }
    const double south = std::max(box.south, area.south);
    const double north = std::min(box.north, area.north);
    const double west = std::max(box.west, area.west);
    const double east = std::min(box.east, area.east);
    // The mosaic's posts are those of the finest tile's lattice, extended over the area.
    const double firstRow = std::floor((finest.northDeg - north) / finest.latStepDeg + kOnPost);
    const double lastRow = std::ceil((finest.northDeg - south) / finest.latStepDeg - kOnPost);
    const double firstCol = std::floor((west - finest.westDeg) / finest.lonStepDeg + kOnPost);
    const double lastCol = std::ceil((east - finest.westDeg) / finest.lonStepDeg - kOnPost);
    ElevationMosaic mosaic;
    HeightGrid& grid = mosaic.grid;
    grid.latStepDeg = finest.latStepDeg;
    grid.lonStepDeg = finest.lonStepDeg;
    grid.northDeg = finest.northDeg - firstRow * grid.latStepDeg;
    grid.westDeg = finest.westDeg + firstCol * grid.lonStepDeg;
    grid.rows = std::max(2, static_cast<int>(lastRow - firstRow) + 1);
    grid.cols = std::max(2, static_cast<int>(lastCol - firstCol) + 1);
    grid.heights.assign(static_cast<std::size_t>(grid.rows) * static_cast<std::size_t>(grid.cols),
                        kVoidHeight);
    for (const HeightGrid* tile : reaching)
        CopyTile(*tile, grid);
    for (const std::int16_t height : grid.heights)
        mosaic.highest = std::max(mosaic.highest, height);
    return mosaic;
}
