#pragma once

#include "engine/GpsTime.h"
#include "views/Canvas.h"

class PredictionEngine;
struct PlotLayout;

// The time cursor at `t`: a small triangle above the plot and, strictly inside the plot, a
// vertical black line with a white pixel on either side, so that it shows on black bars as on
// white paper, placed on whole device pixels. Drawn only on the screen, and only for a time
// within the epoch.
void DrawTimeCursor(Canvas& canvas, const PlotLayout& layout, const PredictionEngine& engine, GpsTime t);

// The height in logical units that the cursor's triangle needs above the plot on `canvas`, with a
// little clearance below the caption block; 0 where no cursor is drawn.
int TimeCursorRoom(const Canvas& canvas);

inline constexpr double kNoTime = -1.0;

// The sample instant under `point` (the nearest sample to its x), or kNoTime outside the plot
// rectangle (its right and bottom edges are outside).
double TimeAtPoint(const PlotLayout& layout, const PredictionEngine& engine, Point point);
