#include "document/SatelliteLabel.h"

bool ShowsOtherSystems(const PredictionEngine& engine)
{
    return !engine.Available().Without(engine.Available().OfSystem(GnssSystem::Gps)).Empty();
}

std::string SatelliteLabel(const PredictionEngine& engine, int sv)
{
    return ShowsOtherSystems(engine) ? RinexId(CatalogueSatellite(sv)) : std::to_string(sv + 1);
}

std::string SatelliteLabels(const PredictionEngine& engine, const SvSet& set, const char* separator)
{
    std::string text;
    for (int sv = set.First(); sv >= 0; set.Next(sv)) {
        if (!text.empty())
            text += separator;
        text += SatelliteLabel(engine, sv);
    }
    return text;
}
