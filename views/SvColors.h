#pragma once

#include "views/Canvas.h"
#include "views/ViewMetrics.h"

#include <array>

// Satellite colours, repeating every eight PRNs.
extern const std::array<Color, 8> SvColors;

Color SvColor(int prn);
// The curve pen of a satellite: thin when its almanac says it is unhealthy.
Pen SvPen(int prn, int health, const ViewMetrics& m);
