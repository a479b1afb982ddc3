#pragma once

class Canvas;
class CZeltDoc;
struct PlotLayout;

// The range rate of each usable satellite where it is visible, each segment labelled at its start.
void DrawDopplerPlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout);
