#pragma once

#include "engine/PredictionEngine.h"

#include <string>

// Whether the prediction shows satellites of another system than GPS.
bool ShowsOtherSystems(const PredictionEngine& engine);

// How texts name a satellite: its PRN alone while the prediction shows GPS alone, as the GPS-only
// outputs always have, and its RINEX id (G05, E24) once other systems are shown.
std::string SatelliteLabel(const PredictionEngine& engine, int sv);

// The labels of a set's satellites, joined by `separator`.
std::string SatelliteLabels(const PredictionEngine& engine, const SvSet& set, const char* separator);
