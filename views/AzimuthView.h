#pragma once

class Canvas;
class CZeltDoc;
struct PlotLayout;

// The azimuth of each usable satellite where it is visible, broken where it crosses north, each segment
// labelled at its start.
void DrawAzimuthPlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout);
