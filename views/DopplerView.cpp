/*
 * Draws range-rate curves through the shared satellite-curve drawer; only the per-sample value and
 * where labels sit are specific to this view.
 */
#include "views/DopplerView.h"

#include "base/Truncate.h"
#include "engine/PredictionEngine.h"
#include "views/Canvas.h"
#include "views/SvCurves.h"

namespace
{

std::int32_t RangeRate(const PredictionEngine& engine, int sv, int k)
{
    // Truncated to 32 bits because the curve variant's value function returns an integer.
    return TruncToInt32(engine.SampleRangeRate(sv, k));
}

constexpr SvCurveVariant kDopplerCurve{
    .value = RangeRate,
    .breakAtNorth = false,
    .label = SvLabelPlace::kFirstPoint,
    .labelAlign = kTaRight | kTaBottom,
};

} // namespace

void DrawDopplerPlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout)
{
    DrawSvCurves(doc, canvas, layout, kDopplerCurve);
}
