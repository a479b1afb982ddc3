#pragma once

#include "engine/SvSet.h"
#include "views/PlotLegend.h"

#include <string>

class PredictionEngine;

// The Schedule's legend of its grey bars: a sample of an unhealthy satellite's bar, named, and
// saying that the count leaves such satellites out. Empty while no satellite shown is unhealthy.
class UnhealthyLegend : public PlotLegend
{
  public:
    // Measured in the normal font of `canvas`; `shown` are the satellites that have a bar.
    UnhealthyLegend(Canvas& canvas, const PredictionEngine& engine, const SvSet& shown, const ViewMetrics& m);

    bool Empty() const override { return text_.empty(); }
    Size Extent(int width) const override;
    void Draw(Canvas& canvas, Point topLeft, int width) const override;

  private:
    ViewMetrics metrics_;
    std::string text_;
    int textWidth_ = 0;
};
