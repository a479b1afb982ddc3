#pragma once

class Canvas;
class CZeltDoc;
struct PlotLayout;

// One bar per usable satellite at the height of its PRN, thick where it is visible and grey where
// its almanac says it is unhealthy, and the red staircase of the number of visible satellites.
void DrawSchedulePlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout);
