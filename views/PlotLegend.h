#pragma once

#include "views/Canvas.h"
#include "views/ViewMetrics.h"

// A legend that stands just above a plot, its entries flowed into rows no wider than the plot.
class PlotLegend
{
  public:
    virtual ~PlotLegend() = default;

    virtual bool Empty() const = 0;
    // The size of the legend flowed into rows no wider than `width`; nothing when empty.
    virtual Size Extent(int width) const = 0;
    // Draws the legend so flowed, its top-left corner at `topLeft`; every setting of the canvas is
    // put back.
    virtual void Draw(Canvas& canvas, Point topLeft, int width) const = 0;
};

// An entry's sample line and the gap before its name, in widths of the digit "0" and eighths of it.
inline constexpr int kLegendSampleCells = 3;
inline constexpr int kLegendNameGapEighths = 4;

inline int LegendSampleWidth(const ViewMetrics& m)
{
    return kLegendSampleCells * m.charWidth;
}

inline int LegendNameGap(const ViewMetrics& m)
{
    return (kLegendNameGapEighths * m.charWidth) / 8;
}
