#pragma once

#include "almanac/SatelliteId.h"
#include "views/Canvas.h"
#include "views/ViewMetrics.h"

// The outline that marks a satellite of each system on the sky plot and in its legend, so that the
// systems stay apart in grey print and for any eye.
enum class MarkerShape {
    kCircle,
    kTriangle,
    kSquare,
    kDiamond,
    kInvertedTriangle,
    kCross,
};

MarkerShape SystemMarkerShape(GnssSystem system);

// How large the sky plot marks a satellite of a multi-system prediction: smaller than the GPS-only
// marker, so that the forty or so satellites up at once stay apart.
int SystemMarkerSize(const ViewMetrics& m);

// Draws `shape` centred on `centre`, `size` across, with the selected pen; the closed shapes with the
// selected brush too.
void DrawMarkerShape(Canvas& canvas, MarkerShape shape, Point centre, int size);
