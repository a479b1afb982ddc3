#pragma once

class Canvas;
class CZeltDoc;
struct PlotLayout;

// The selected dilution of precision over the epoch as one red curve on the decade scale, broken
// where too few satellites are visible or the value lies beyond 0.1 .. 100.
void DrawGdopPlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout);
