/*
 * Loads terrain tiles for the site, computes the horizon at the site's position and gives the
 * engine the resulting skyline. It also keeps the tile list and reach in the profile, so the next
 * start can load them again. A new choice is first loaded and then applied, and a choice that
 * yields no horizon is undone.
 */
#include "document/CZeltDoc.h"

#include "document/ProfileKeys.h"
#include "document/Settings.h"

#include <string>

CZeltDoc::TerrainFailure CZeltDoc::OnTerrainConfirmed(const TerrainChoice& choice, std::string& error)
{
    // The previous terrain is copied so it can be restored when the new tiles load but give no
    // horizon at the site.
    SiteTerrain previous = terrain_;
    if (!terrain_.Load(choice, error))
        return TerrainFailure::kTileUnreadable;
    if (!ApplyTerrain(error)) {
        terrain_ = std::move(previous);
        return TerrainFailure::kNoHorizon;
    }
    WriteStoredTerrain();
    UpdateAllViews(kHintPredictionChanged);
    return TerrainFailure::kNone;
}

TerrainChoice CZeltDoc::Terrain() const
{
    if (terrain_.Loaded())
        return terrain_.Choice();
    // With no terrain loaded, the choice has no tiles but keeps the stored antenna height and
    // radius.
    return {{}, StoredReach()};
}

TerrainReach CZeltDoc::StoredReach() const
{
    Profile& profile = services_.profile;
    return {Settings::kAntennaHeight.Read(profile), Settings::kTerrainRadius.Read(profile)};
}

void CZeltDoc::OnTerrainCleared()
{
    if (!terrain_.Loaded())
        return;
    DropTerrain();
    UpdateAllViews(kHintPredictionChanged);
}

// Clears the terrain, its warning and the engine's skyline, and records the cleared choice.
void CZeltDoc::DropTerrain()
{
    terrain_.Clear();
    terrainWarning_.clear();
    engine_.SetSkyline(TerrainSkyline());
    WriteStoredTerrain();
}

bool CZeltDoc::ApplyTerrain(std::string& error)
{
    const PredictionSite& site = engine_.Site();
    const std::optional<TerrainHorizon> horizon = terrain_.HorizonAt(site.latitude, site.longitude, error);
    if (!horizon)
        return false;
    const TerrainChoice& choice = terrain_.Choice();
    engine_.SetSkyline(SkylineOf(*horizon, SkylineSource{TileNames(choice.tiles), choice.reach.antennaHeightM,
                                                         choice.reach.radiusM, horizon->groundHeightM}));
    // The warning is kept beside the skyline and is cleared whenever the terrain is dropped.
    terrainWarning_ = HorizonWarning(*horizon, choice.reach);
    return true;
}

void CZeltDoc::LoadStoredTerrain()
{
    Profile& profile = services_.profile;
    TerrainChoice choice;
    const int count = profile.GetInt(ProfileKeys::kTerrain, ProfileKeys::kTerrainTileCount, 0);
    // At most kMaxTerrainTiles entries are read, numbered from 1, and blank entries are skipped.
    for (int i = 1; i <= count && i <= ProfileKeys::kMaxTerrainTiles; ++i) {
        const std::string tile =
            profile.GetString(ProfileKeys::kTerrain, ProfileKeys::kTerrainTile + std::to_string(i), "");
        if (!tile.empty())
            choice.tiles.push_back(tile);
    }
    if (choice.tiles.empty())
        return;
    choice.reach = StoredReach();
    // Tiles moved away since leave the site without terrain, as the site dialog then shows.
    std::string ignored;
    // A tile that fails to load or gives no horizon leaves no terrain in use, and nothing is
    // reported.
    if (terrain_.Load(choice, ignored) && !ApplyTerrain(ignored))
        terrain_.Clear();
}

void CZeltDoc::WriteStoredTerrain()
{
    if (!services_.writeStoredFiles)
        return;
    Profile& profile = services_.profile;
    const TerrainChoice& choice = terrain_.Choice();
    profile.WriteInt(ProfileKeys::kTerrain, ProfileKeys::kTerrainTileCount,
                     static_cast<int>(choice.tiles.size()));
    // Keys are numbered from 1, matching LoadStoredTerrain.
    for (std::size_t i = 0; i < choice.tiles.size(); ++i)
        profile.WriteString(ProfileKeys::kTerrain, ProfileKeys::kTerrainTile + std::to_string(i + 1),
                            choice.tiles[i]);
    // Reach is written only for loaded terrain, so clearing keeps the stored antenna height and
    // radius for the next choice.
    if (terrain_.Loaded()) {
        Settings::kAntennaHeight.Write(profile, choice.reach.antennaHeightM);
        Settings::kTerrainRadius.Write(profile, choice.reach.radiusM);
    }
}
