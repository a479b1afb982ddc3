#pragma once

#include "views/Canvas.h"
#include "views/TimeGraph.h"
#include "views/ViewMetrics.h"

#include <array>
#include <optional>

struct Outage;

class CPlotMapper;
class PredictionEngine;

// Visible satellites per sample of the epoch.
using SampleCounts = std::array<int, kLastSample + 1>;

// The count staircase of every Schedule: solid red, an eighth of a bold cell wide.
Pen CountPen(const ViewMetrics& m);

// The pen of a bar where the satellite is `visible` or not: thick while visible, thin elsewhere,
// black when healthy and grey when not (light on the screen, darker on paper where light grey fades).
Pen BarPen(bool visible, bool healthy, bool printing, const ViewMetrics& m);

// The bar of satellite `sv` at height `Y` across the samples of `mapper`: one run per change of
// visibility, each in its BarPen.
void DrawScheduleBar(Canvas& canvas, const PredictionEngine& engine, const CPlotMapper& mapper,
                     const ViewMetrics& m, int sv, int Y);

// Where an outage lies across the plot of `mapper`, clipped to the epoch: from `left` to `right`,
// at least one unit wide; none when it lies outside the epoch.
struct OutageExtent {
    int left = 0;
    int right = 0;
};
std::optional<OutageExtent> OutageExtentOf(const PredictionEngine& engine, const CPlotMapper& mapper,
                                           const Outage& outage);
// The hatch of an outage, and half its height across a bar.
Brush OutageBrush();
int OutageHalfHeight(const ViewMetrics& m);

// The announced outages of satellite `sv` over the epoch, cross-hatched across its bar at `Y`.
void DrawScheduleOutages(Canvas& canvas, const PredictionEngine& engine, const CPlotMapper& mapper,
                         const ViewMetrics& m, int sv, int Y);

// Adds satellite `sv` to `counts` at the samples where it is visible, unless it is unhealthy: the
// count is of the satellites a receiver would use, and its grey bar says it is left out.
void AddCountedSamples(const PredictionEngine& engine, int sv, SampleCounts& counts);

// The staircase of `counts` in the current pen, on the world y of `mapper`: horizontal at each
// count, vertical at each change, to the last sample.
void DrawCountStaircase(Canvas& canvas, const CPlotMapper& mapper, const SampleCounts& counts);
