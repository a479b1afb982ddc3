#include "views/ViewRenderers.h"

#include "document/CZeltDoc.h"
#include "views/AlmanacView.h"
#include "views/AtTimeView.h"
#include "views/PolarView.h"
#include "views/TimeCursor.h"
#include "views/TimeGraph.h"
#include "views/TimeGraphView.h"
#include "views/ViewIndex.h"

void DrawViewByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int almanacSlot)
{
    if (const TimeGraph* graph = FindTimeGraph(viewIndex)) {
        TimeGraphView(*graph).DrawView(doc, canvas, rect);
        return;
    }
    switch (viewIndex) {
    case kViewAtTime:
        DrawAtTime(canvas, doc, rect);
        break;
    case kViewPolar:
        DrawPolarView(doc, canvas, rect);
        break;
    case kViewAlmanac:
        DrawAlmanacPage(canvas, doc, rect, almanacSlot);
        break;
    default:
        break;
    }
}

void DrawCursorByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    if (const TimeGraph* graph = FindTimeGraph(viewIndex))
        TimeGraphView(*graph).DrawCursor(doc, canvas, rect);
    else if (viewIndex == kViewPolar)
        DrawPolarCursor(doc, canvas, rect);
}

double TimeAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point)
{
    if (const TimeGraph* graph = FindTimeGraph(viewIndex))
        return TimeGraphView(*graph).TimeAtPoint(doc, canvas, rect, point);
    return kNoTime;
}
