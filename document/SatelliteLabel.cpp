#include "document/SatelliteLabel.h"

bool ShowsOtherSystems(const PredictionEngine& engine)
{
    return !engine.available.Without(engine.available.OfSystem(GnssSystem::Gps)).Empty();
}

std::string SatelliteLabel(const PredictionEngine& engine, int sv)
{
    return ShowsOtherSystems(engine) ? RinexId(CatalogueSatellite(sv)) : std::to_string(sv + 1);
}
