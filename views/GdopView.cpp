/*
 * Draws the DOP over the epoch as one red polyline on the decade scale, starting a new stroke
 * after any missing or off-scale sample.
 */
#include "views/GdopView.h"

#include "document/CZeltDoc.h"
#include "views/PlotAxes.h"
#include "views/PlotLayout.h"
#include "views/PlotStyle.h"
#include "views/TimeGraph.h"

#include <optional>

namespace
{

constexpr double kLowestDop = 0.1;
constexpr double kHighestDop = 100;

Pen DopCurvePen(const ViewMetrics& m)
{
    return Pen{PenStyle::kSolid, m.boldCharHeight / 8, kRed};
}

bool OnScale(const std::optional<double>& dop)
{
    return dop && *dop >= kLowestDop && *dop <= kHighestDop;
}

} // namespace

void DrawGdopPlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout)
{
    const PredictionEngine& engine = doc.Engine();
    const Pen previous = canvas.SelectPen(DopCurvePen(layout.metrics));
    // False after a gap, so the next drawn sample begins a new stroke with MoveTo.
    bool valid = false;
    for (int k = kFirstSample; k <= kLastSample; ++k) {
        const std::optional<double> dop = engine.DopAt(k);
        if (!OnScale(dop)) {
            valid = false;
            continue;
        }
        // World y is a thousandth of a decade: a DOP of 2 maps to 301, of 10 to 1000.
        const Point p{layout.mapper.MapX(k), layout.mapper.MapY(DecadeWorldY(*dop))};
        if (valid)
            canvas.LineTo(p);
        else
            canvas.MoveTo(p);
        valid = true;
    }
    // The caller's pen is put back.
    canvas.SelectPen(previous);
}
