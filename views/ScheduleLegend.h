#pragma once

#include "engine/SvSet.h"
#include "views/PlotLegend.h"

#include <string>

class PredictionEngine;

// The Schedule's legend of its bars: a sample of an unhealthy satellite's grey bar, saying that the
// count leaves such satellites out, and a sample of the hatch of an announced outage. Each entry
// only while a satellite shown needs it; empty when none does.
class ScheduleLegend : public PlotLegend
{
  public:
    // Measured in the normal font of `canvas`; `shown` are the satellites that have a bar.
    ScheduleLegend(Canvas& canvas, const PredictionEngine& engine, const SvSet& shown, const ViewMetrics& m);

    bool Empty() const override { return unhealthy_.empty() && outage_.empty(); }
    Size Extent(int width) const override;
    void Draw(Canvas& canvas, Point topLeft, int width) const override;

  private:
    // An entry's width: its sample, the gap and its text.
    int EntryWidth(int textWidth) const;

    ViewMetrics metrics_;
    std::string unhealthy_;
    int unhealthyWidth_ = 0;
    std::string outage_;
    int outageWidth_ = 0;
};
