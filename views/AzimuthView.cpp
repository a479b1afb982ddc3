/*
 * Draws the azimuth curves by passing the shared satellite-curve drawer a variant whose per-sample
 * value is the engine's azimuth in tenths, broken at north and labelled at each segment's first
 * point.
 */
#include "views/AzimuthView.h"

#include "engine/PredictionEngine.h"
#include "views/Canvas.h"
#include "views/SvCurves.h"

namespace
{

std::int32_t AzimuthTenths(const PredictionEngine& engine, int sv, int k)
{
    return engine.SampleAzTenths(sv, k);
}

constexpr SvCurveVariant kAzimuthCurve{
    .value = AzimuthTenths,
    .breakAtNorth = true,
    .label = SvLabelPlace::kFirstPoint,
    .labelAlign = kTaRight | kTaBottom,
};

} // namespace

void DrawAzimuthPlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout)
{
    DrawSvCurves(doc, canvas, layout, kAzimuthCurve);
}
