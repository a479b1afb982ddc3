#pragma once

#include "views/Canvas.h"

#include <string>

class CZeltDoc;
struct PlotLayout;
struct TimeGraph;

// The frame, the ticks and labels on all four sides, the axis titles, and the grey grid of a time
// graph. Each restores every canvas setting it changes.
void DrawPlotFrame(Canvas& canvas, const PlotLayout& layout);
void DrawPlotAxes(Canvas& canvas, const CZeltDoc& doc, const PlotLayout& layout, const TimeGraph& graph);
void DrawPlotGrid(Canvas& canvas, const PlotLayout& layout, const TimeGraph& graph);

// World y of a value on the decade scale: 1000 × log10(value), truncated toward zero.
int DecadeWorldY(double value);

// "Local Time", with a named zone's offsets over the epoch: "Local Time (CET, CEST from 03:00:00)".
std::string LocalTimeTitle(const CZeltDoc& doc);
