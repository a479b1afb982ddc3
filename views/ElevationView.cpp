/*
 * Draws elevation curves through the shared satellite-curve drawer, feeding it each sample's
 * elevation in tenths and labelling each pass centred just above its highest point.
 */
#include "views/ElevationView.h"

#include "engine/PredictionEngine.h"
#include "views/Canvas.h"
#include "views/SvCurves.h"

namespace
{

std::int32_t ElevationTenths(const PredictionEngine& engine, int sv, int k)
{
    return engine.SampleElTenths(sv, k);
}

constexpr SvCurveVariant kElevationCurve{
    .value = ElevationTenths,
    .breakAtNorth = false,
    .label = SvLabelPlace::kHighest,
    .labelAlign = kTaCenter | kTaBottom,
};

} // namespace

void DrawElevationPlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout)
{
    DrawSvCurves(doc, canvas, layout, kElevationCurve);
}
