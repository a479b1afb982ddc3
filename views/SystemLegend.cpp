/*
 * Builds and draws the key that names each GNSS system shown, beside a short line in the system's
 * colour and, where asked, its marker shape. The constructor fixes the entries once and measures
 * each name's text width. Boxes flows those widths into rows, and Extent and Draw both take their
 * geometry from it, so the size reported for layout matches what is drawn. Draw sets the pen,
 * brush, font, text colour and alignment that DrawEntry relies on, and puts them back afterwards.
 */
#include "views/SystemLegend.h"

#include "document/SatelliteLabel.h"
#include "engine/PredictionEngine.h"
#include "views/PlotStyle.h"
#include "views/SvColors.h"
#include "views/SystemMarker.h"

#include <algorithm>

namespace
{

// In widths of the digit "0": the gap between entries.
constexpr int kEntryGapCells = 2;
// The sample's marker, in eighths of the sky plot's.
constexpr int kSampleMarkerEighths = 5;

} // namespace

SystemLegend::SystemLegend(Canvas& canvas, const PredictionEngine& engine, const ViewMetrics& m,
                           LegendSample sample)
    : metrics_(m), sample_(sample)
{
    // Without other systems the legend keeps no entries, so Empty holds and Draw does nothing.
    if (!ShowsOtherSystems(engine))
        return;
    const SvSet shown = engine.Available().Without(engine.Deselected());
    // Names are measured in the font Draw writes them in, so the stored widths match the drawn
    // text.
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kNormal);
    for (const GnssSystem system : kGnssSystems) {
        if (shown.OfSystem(system).Empty())
            continue;
        const std::string name = SystemName(system);
        entries_.push_back(
            {system, name, LegendSampleWidth(m) + LegendNameGap(m) + canvas.GetTextExtent(name).cx});
    }
    canvas.SelectFont(previousFont);
}

std::vector<Rect> SystemLegend::Boxes(Point topLeft, int width) const
{
    const int gap = kEntryGapCells * metrics_.charWidth;
    std::vector<Rect> boxes;
    Point at = topLeft;
    for (const Entry& entry : entries_) {
        // A row breaks only before an entry that is not already first in its row, so an entry
        // wider than `width` still gets a row to itself. With width 100, a gap of 16 and entries
        // 40 wide, the second entry starts at 56 and ends at 96, so it fits; the third would start
        // at 112, so it moves to the next row.
        if (at.x != topLeft.x && at.x + entry.width > topLeft.x + width)
            at = {topLeft.x, at.y + metrics_.charHeight};
        boxes.push_back({at.x, at.y, at.x + entry.width, at.y + metrics_.charHeight});
        at.x += entry.width + gap;
    }
    return boxes;
}

Size SystemLegend::Extent(int width) const
{
    const std::vector<Rect> boxes = Boxes({0, 0}, width);
    Size extent;
    for (const Rect& box : boxes)
        extent = {std::max(extent.cx, box.right), std::max(extent.cy, box.bottom)};
    return extent;
}

void SystemLegend::DrawEntry(Canvas& canvas, const Entry& entry, const Rect& box) const
{
    const Color color = SystemColor(entry.system);
    const int middle = (box.top + box.bottom) / 2;
    canvas.SelectPen(Pen{PenStyle::kSolid, HealthyPenWidth(metrics_), color});
    canvas.MoveTo({box.left, middle});
    canvas.LineTo({box.left + LegendSampleWidth(metrics_), middle});
    // The marker is outlined with the system-coloured pen just selected and filled with the brush
    // Draw chose.
    if (sample_ == LegendSample::kLineAndMarker) {
        const int size = (SystemMarkerSize(metrics_) * kSampleMarkerEighths) / 8;
        DrawMarkerShape(canvas, SystemMarkerShape(entry.system),
                        {box.left + LegendSampleWidth(metrics_) / 2, middle}, size);
    }
    canvas.TextOut({box.left + LegendSampleWidth(metrics_) + LegendNameGap(metrics_), box.top}, entry.name);
}

void SystemLegend::Draw(Canvas& canvas, Point topLeft, int width) const
{
    if (entries_.empty())
        return;
    const Pen previousPen = canvas.SelectPen(kFramePen);
    // Markers filled with the window colour, as on the sky plot.
    const Brush previousBrush =
        canvas.SelectBrush(Brush{BrushStyle::kSolid, canvas.WindowColor(), HatchStyle::kHorizontal});
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kNormal);
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);
    const std::vector<Rect> boxes = Boxes(topLeft, width);
    // Boxes returns one box per entry in the same order, so the indices line up.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        DrawEntry(canvas, entries_[i], boxes[i]);
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
    canvas.SetTextColor(previousColor);
    canvas.SelectFont(previousFont);
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
}
