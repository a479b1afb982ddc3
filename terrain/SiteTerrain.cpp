/*
 * Keeps the elevation tiles of a terrain choice in memory and turns them into the horizon of a
 * site, with messages for the user. Load reads every path into a local list before it touches the
 * object, so a failed load leaves the earlier choice and tiles in place. HorizonAt joins only the
 * part of the kept tiles that the chosen radius needs around the site and runs the horizon search
 * over it, turning each failure into a message that lists the tile file names. HorizonWarning
 * words the void and edge shares of a computed horizon that reach a tenth.
 */
#include "terrain/SiteTerrain.h"

#include "base/Printf.h"
#include "base/Units.h"
#include "terrain/ElevationTileFile.h"

#include <cmath>

namespace
{

// From this share of the directions on, voids or the tiles' edge are worth a word.
constexpr double kNotableShare = 0.1;
constexpr double kPercent = 100;

// Joins the file names, folders stripped, with commas: {"dem/b.hgt", "c.tif"} gives "b.hgt,
// c.tif", and an empty list gives an empty string.
std::string Listed(const std::vector<std::string>& tiles)
{
    std::string list;
    for (const std::string& name : TileNames(tiles)) {
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}

} // namespace

bool SiteTerrain::Load(const TerrainChoice& choice, std::string& error)
{
    // ReadElevationTile sets `error` on the first tile that fails, and the loop returns there,
    // before choice_ or tiles_ change.
    std::vector<HeightGrid> tiles;
    for (const std::string& path : choice.tiles) {
        std::optional<HeightGrid> tile = ReadElevationTile(path, error);
        if (!tile)
            return false;
        tiles.push_back(std::move(*tile));
    }
    // An empty choice fails too, and the kept tiles stay; Loaded() depends on tiles_ never being
    // empty after a successful load.
    if (tiles.empty()) {
        error = "no elevation tile was given";
        return false;
    }
    // Choice and tiles are replaced together and only on success, so Choice() always describes the
    // tiles held.
    choice_ = choice;
    tiles_ = std::move(tiles);
    return true;
}

void SiteTerrain::Clear()
{
    choice_ = {};
    tiles_.clear();
}

std::optional<TerrainHorizon> SiteTerrain::HorizonAt(double latitudeRad, double longitudeRad,
                                                     std::string& error) const
{
    // When no mosaic can be joined for the area, this is reported the same way as a site off the
    // grid.
    const std::optional<ElevationMosaic> mosaic =
        JoinTiles(tiles_, HorizonArea(latitudeRad, longitudeRad, choice_.reach.radiusM));
    const HorizonResult result =
        mosaic ? ComputeTerrainHorizon(*mosaic, latitudeRad, longitudeRad, choice_.reach)
               : HorizonResult{HorizonResult::Failure::kSiteOutside, {}};
    // `error` is set only for a failure; on success it is left as the caller passed it.
    switch (result.failure) {
    case HorizonResult::Failure::kNone:
        return result.horizon;
    case HorizonResult::Failure::kSiteOutside:
        error = "the elevation tiles (" + Listed(choice_.tiles) + ") do not cover the site";
        break;
    case HorizonResult::Failure::kSiteOnVoid:
        error = "the site lies on a void of the elevation tiles (" + Listed(choice_.tiles) + ")";
        break;
    }
    return std::nullopt;
}

std::vector<std::string> TileNames(const std::vector<std::string>& tiles)
{
    std::vector<std::string> names;
    for (const std::string& path : tiles) {
        // Both separators are looked for, so folders written with either slash are stripped; a
        // path without one is kept whole.
        const std::size_t slash = path.find_last_of("/\\");
        names.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    return names;
}

std::string HorizonWarning(const TerrainHorizon& horizon, const TerrainReach& reach)
{
    std::string warning;
    // Shares are rounded to whole percent: 0.125 reads "13 %", while 0.09 falls under
    // kNotableShare and gives no sentence.
    if (horizon.voidShare >= kNotableShare)
        warning =
            Printf("The elevation tiles have no heights along %.0f %% of the directions: the horizon may "
                   "lie higher there.",
                   std::round(horizon.voidShare * kPercent));
    if (horizon.shortShare >= kNotableShare) {
        // The second sentence is joined by a space only when the first was written.
        if (!warning.empty())
            warning += ' ';
        warning += Printf("The elevation tiles end before %.0f km in %.0f %% of the directions: the ground "
                          "beyond them is not known.",
                          reach.radiusM / kMetresPerKilometre, std::round(horizon.shortShare * kPercent));
    }
    return warning;
}
