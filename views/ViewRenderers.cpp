#include "views/ViewRenderers.h"

#include "views/TimeCursor.h"
#include "views/TimeGraph.h"
#include "views/TimeGraphView.h"
#include "views/ViewTable.h"

void DrawViewByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int almanacSlot)
{
    if (const ViewDescription* view = FindView(viewIndex))
        view->draw(*view, doc, canvas, rect, almanacSlot);
}

void DrawCursorByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    const ViewDescription* view = FindView(viewIndex);
    if (view != nullptr && view->drawCursor != nullptr)
        view->drawCursor(*view, doc, canvas, rect);
}

double TimeAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point)
{
    const ViewDescription* view = FindView(viewIndex);
    if (view == nullptr || !view->clickSetsTime)
        return kNoTime;
    return TimeGraphView(*view->graph).TimeAtPoint(doc, canvas, rect, point);
}
