#pragma once

class Canvas;
class CZeltDoc;
struct PlotLayout;

// The range of each usable satellite where it is visible, each pass labelled at its closest approach.
void DrawRangePlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout);
