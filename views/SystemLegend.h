#pragma once

#include "almanac/SatelliteId.h"
#include "views/PlotLegend.h"

#include <string>
#include <vector>

class PredictionEngine;

// What a sample in the legend shows of each system: its line, or its line with its marker.
enum class LegendSample {
    kLine,
    kLineAndMarker,
};

// The systems a plot shows, each named beside a sample in its colour. Empty while GPS alone is
// shown: its colours by PRN and its PRN labels need none.
class SystemLegend : public PlotLegend
{
  public:
    // The systems with an available, selected satellite, measured in the normal font of `canvas`.
    SystemLegend(Canvas& canvas, const PredictionEngine& engine, const ViewMetrics& m, LegendSample sample);

    bool Empty() const override { return entries_.empty(); }
    // The entries flowed left to right into rows no wider than `width` (a row holds one entry at
    // least): the boxes they take with the legend's top-left corner at `topLeft`.
    std::vector<Rect> Boxes(Point topLeft, int width) const;
    // The size of the legend so flowed; nothing when empty.
    Size Extent(int width) const override;
    // Draws the legend so flowed; every setting of the canvas is put back.
    void Draw(Canvas& canvas, Point topLeft, int width) const override;

  private:
    struct Entry {
        GnssSystem system;
        std::string name;
        int width; // sample, gap and name
    };

    void DrawEntry(Canvas& canvas, const Entry& entry, const Rect& box) const;

    ViewMetrics metrics_;
    LegendSample sample_;
    std::vector<Entry> entries_;
};
