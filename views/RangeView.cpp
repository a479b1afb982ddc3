/*
 * Plots each satellite's range through the shared curve drawer, the sampled range converted by
 * TruncToInt32.
 */
#include "views/RangeView.h"

#include "base/Truncate.h"
#include "engine/PredictionEngine.h"
#include "views/Canvas.h"
#include "views/SvCurves.h"

namespace
{

std::int32_t RangeMetres(const PredictionEngine& engine, int sv, int k)
{
    return TruncToInt32(engine.SampleRangeM(sv, k));
}

// Each pass is labelled at its lowest range, the label's top centred on that point.
constexpr SvCurveVariant kRangeCurve{
    .value = RangeMetres,
    .breakAtNorth = false,
    .label = SvLabelPlace::kLowest,
    .labelAlign = kTaCenter | kTaTop,
};

} // namespace

void DrawRangePlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout)
{
    DrawSvCurves(doc, canvas, layout, kRangeCurve);
}
