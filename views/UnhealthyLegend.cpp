/*
 * Provides the Schedule's legend for the grey bars of unhealthy satellites. The constructor
 * decides whether it appears at all: when no shown satellite reports nonzero health, the text
 * stays empty, Empty reports true, Extent gives a zero size and Draw does nothing. Otherwise it
 * measures the text once in the normal font, and Extent and Draw reuse that width and the copied
 * metrics.
 */
#include "views/UnhealthyLegend.h"

#include "engine/PredictionEngine.h"
#include "res/Translatable.h"
#include "views/PlotStyle.h"
#include "views/ScheduleBars.h"

namespace
{

bool AnyUnhealthy(const PredictionEngine& engine, const SvSet& shown)
{
    // Walks the set from First with Next until sv turns negative; any nonzero health counts as
    // unhealthy.
    for (int sv = shown.First(); sv >= 0; shown.Next(sv)) {
        if (engine.SatelliteHealth(sv) != 0)
            return true;
    }
    return false;
}

} // namespace

UnhealthyLegend::UnhealthyLegend(Canvas& canvas, const PredictionEngine& engine, const SvSet& shown,
                                 const ViewMetrics& m)
    : metrics_(m)
{
    if (!AnyUnhealthy(engine, shown))
        return;
    text_ = TranslateText("UnhealthyLegend", "Unhealthy, not counted");
    // The previous font is put back so that measuring leaves the canvas as it was.
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kNormal);
    textWidth_ = canvas.GetTextExtent(text_).cx;
    canvas.SelectFont(previousFont);
}

Size UnhealthyLegend::Extent(int /*width*/) const
{
    if (Empty())
        return {};
    // The width offered is ignored; the legend is one normal-font line tall.
    return {LegendSampleWidth(metrics_) + LegendNameGap(metrics_) + textWidth_, metrics_.charHeight};
}

void UnhealthyLegend::Draw(Canvas& canvas, Point topLeft, int /*width*/) const
{
    if (Empty())
        return;
    const Pen previousPen = canvas.SelectPen(BarPen(true, false, canvas.IsPrinting(), metrics_));
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kNormal);
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);
    // The sample line is drawn at half the text height, level with the middle of the name.
    const int middle = topLeft.y + metrics_.charHeight / 2;
    canvas.MoveTo({topLeft.x, middle});
    canvas.LineTo({topLeft.x + LegendSampleWidth(metrics_), middle});
    canvas.TextOut({topLeft.x + LegendSampleWidth(metrics_) + LegendNameGap(metrics_), topLeft.y}, text_);
    // Every setting is restored in the reverse order of its change, so the caller's state is left
    // intact.
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
    canvas.SetTextColor(previousColor);
    canvas.SelectFont(previousFont);
    canvas.SelectPen(previousPen);
}
