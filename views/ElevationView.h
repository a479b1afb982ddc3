#pragma once

class Canvas;
class CZeltDoc;
struct PlotLayout;

// The elevation of each usable satellite where it is visible, each pass labelled at its culmination.
void DrawElevationPlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout);
