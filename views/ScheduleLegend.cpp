/*
 * Builds and draws the Schedule's one-row legend. The constructor keeps an entry's text only when
 * some shown satellite needs it and measures it in the normal font. Extent sums the entries with a
 * two-character gap between them, and Draw places them left to right in that same order. The
 * widths are measured once, at construction.
 */
#include "views/ScheduleLegend.h"

#include "engine/PredictionEngine.h"
#include "res/Translatable.h"
#include "views/PlotStyle.h"
#include "views/ScheduleBars.h"

namespace
{

// The entries stand this many character widths apart.
constexpr int kEntryGapChars = 2;

bool AnyUnhealthy(const PredictionEngine& engine, const SvSet& shown)
{
    // The loop ends once First or Next leaves a negative index.
    for (int sv = shown.First(); sv >= 0; shown.Next(sv)) {
        if (engine.SatelliteHealth(sv) != 0)
            return true;
    }
    return false;
}

bool AnyOutage(const PredictionEngine& engine, const SvSet& shown)
{
    const GpsTime end = engine.StartTime() + engine.Duration();
    for (int sv = shown.First(); sv >= 0; shown.Next(sv)) {
        // Asks over the epoch, the span OutageExtentOf clips the hatch to.
        if (engine.Outages().OutDuring(sv, engine.StartTime(), end))
            return true;
    }
    return false;
}

} // namespace

ScheduleLegend::ScheduleLegend(Canvas& canvas, const PredictionEngine& engine, const SvSet& shown,
                               const ViewMetrics& m)
    : metrics_(m)
{
    if (AnyUnhealthy(engine, shown))
        unhealthy_ = TranslateText("ScheduleLegend", "Unhealthy, not counted");
    if (AnyOutage(engine, shown))
        outage_ = TranslateText("ScheduleLegend", "Out of service by a notice");
    // Measured in the font Draw uses; the canvas's previous font is put back.
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kNormal);
    unhealthyWidth_ = unhealthy_.empty() ? 0 : canvas.GetTextExtent(unhealthy_).cx;
    outageWidth_ = outage_.empty() ? 0 : canvas.GetTextExtent(outage_).cx;
    canvas.SelectFont(previousFont);
}

int ScheduleLegend::EntryWidth(int textWidth) const
{
    return LegendSampleWidth(metrics_) + LegendNameGap(metrics_) + textWidth;
}

Size ScheduleLegend::Extent(int /*width*/) const
{
    if (Empty())
        return {};
    int width = 0;
    // With both entries the width is EntryWidth(unhealthy) + 2 character widths +
    // EntryWidth(outage); the gap comes only between entries, and the row is one character high
    // whatever width is offered.
    for (const int text : {unhealthyWidth_, outageWidth_}) {
        if (text > 0)
            width += (width > 0 ? kEntryGapChars * metrics_.charWidth : 0) + EntryWidth(text);
    }
    return {width, metrics_.charHeight};
}

void ScheduleLegend::Draw(Canvas& canvas, Point topLeft, int /*width*/) const
{
    if (Empty())
        return;
    // The unhealthy sample uses the thick grey pen of a visible unhealthy bar, as on this canvas,
    // screen or paper.
    const Pen previousPen = canvas.SelectPen(BarPen(true, false, canvas.IsPrinting(), metrics_));
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kNormal);
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);
    // Samples are centred on the height of the text line.
    const int middle = topLeft.y + metrics_.charHeight / 2;
    const int textX = LegendSampleWidth(metrics_) + LegendNameGap(metrics_);
    int x = topLeft.x;
    if (!unhealthy_.empty()) {
        canvas.MoveTo({x, middle});
        canvas.LineTo({x + LegendSampleWidth(metrics_), middle});
        canvas.TextOut({x + textX, topLeft.y}, unhealthy_);
        x += EntryWidth(unhealthyWidth_) + kEntryGapChars * metrics_.charWidth;
    }
    if (!outage_.empty()) {
        const int half = OutageHalfHeight(metrics_);
        // The outage sample is the hatch, as tall as across a bar.
        canvas.FillRect({x, middle - half, x + LegendSampleWidth(metrics_), middle + half}, OutageBrush());
        canvas.TextOut({x + textX, topLeft.y}, outage_);
    }
    // Everything selected is put back, in reverse order.
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
    canvas.SetTextColor(previousColor);
    canvas.SelectFont(previousFont);
    canvas.SelectPen(previousPen);
}
