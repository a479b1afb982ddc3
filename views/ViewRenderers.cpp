#include "views/ViewRenderers.h"

#include "document/CZeltDoc.h"
#include "res/StringTable.h"
#include "views/AtTimeView.h"
#include "views/PlotStyle.h"
#include "views/TimeCursor.h"
#include "views/TimeGraph.h"
#include "views/TimeGraphView.h"
#include "views/ViewHeader.h"
#include "views/ViewIndex.h"

namespace
{

void DrawAlmanacTitle(Canvas& canvas, const Rect& rect)
{
    const ViewMetrics m = MeasureViewMetrics(canvas);
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kBold);
    canvas.TextOut({rect.left + m.charWidth, rect.top}, LoadString(kIdsTitleAlmanac));
    canvas.SelectFont(previousFont);
    canvas.SetTextColor(previousColor);
    canvas.SetBkMode(previousMode);
    canvas.SetTextAlign(previousAlign);
}

} // namespace

void DrawViewByIndex(int viewIndex, CZeltDoc& doc, Canvas& canvas, const Rect& rect, int almanacSlot)
{
    static_cast<void>(almanacSlot);
    if (const TimeGraph* graph = FindTimeGraph(viewIndex)) {
        TimeGraphView(*graph).DrawView(doc, canvas, rect);
        return;
    }
    switch (viewIndex) {
    case kViewAtTime:
        DrawAtTime(canvas, doc, rect);
        break;
    case kViewPolar:
        DrawViewHeader(canvas, doc, MeasureViewMetrics(canvas), rect, LoadString(kIdsTitlePolar));
        break;
    case kViewAlmanac:
        DrawAlmanacTitle(canvas, rect);
        break;
    default:
        break;
    }
}

void DrawCursorByIndex(int viewIndex, CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    if (const TimeGraph* graph = FindTimeGraph(viewIndex))
        TimeGraphView(*graph).DrawCursor(doc, canvas, rect);
}

double TimeAtPointByIndex(int viewIndex, CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point)
{
    if (const TimeGraph* graph = FindTimeGraph(viewIndex))
        return TimeGraphView(*graph).TimeAtPoint(doc, canvas, rect, point);
    return kNoTime;
}
