#pragma once

#include "almanac/SatelliteId.h"
#include "views/Canvas.h"
#include "views/ViewMetrics.h"

#include <array>

class PredictionEngine;

// Satellite colours of a GPS-only prediction, repeating every eight PRNs.
extern const std::array<Color, 8> SvColors;

Color SvColor(int prn);
// The width of a healthy satellite's curve; an unhealthy one is drawn one pixel wide.
int HealthyPenWidth(const ViewMetrics& m);
// The curve pen of a satellite: thin when its almanac says it is unhealthy.
Pen SvPen(int prn, int health, const ViewMetrics& m);

// One colour per system once other systems than GPS are shown, so that a system is told by its
// colour and each satellite by its label.
Color SystemColor(GnssSystem system);

// The colour of catalogue satellite `sv` as the prediction shows it: by PRN while GPS alone is
// shown, by system otherwise.
Color SvColor(const PredictionEngine& engine, int sv);
// Its curve pen: in that colour, thin when unhealthy at the start of the epoch.
Pen SvPen(const PredictionEngine& engine, int sv, const ViewMetrics& m);
