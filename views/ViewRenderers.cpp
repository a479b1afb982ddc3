/*
 * Routes each view operation by view index. Drawing, the cursor, time clicks and epoch clicks go
 * through the view's table entry. Paging, page counts and printed pages branch to the Schedule, At
 * Time and Almanac code and treat every other view as one page. Almanac slots are satellite
 * indices taken from the engine's available set.
 */
#include "views/ViewRenderers.h"

#include "document/CZeltDoc.h"
#include "views/AlmanacPrintGrid.h"
#include "views/AlmanacView.h"
#include "views/AtTimeView.h"
#include "views/ScheduleView.h"
#include "views/TimeCursor.h"
#include "views/TimeGraph.h"
#include "views/TimeGraphView.h"
#include "views/ViewTable.h"

void DrawViewByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot)
{
    // An index outside the table finds no view and draws nothing.
    if (const ViewDescription* view = FindView(viewIndex))
        view->draw(*view, doc, canvas, rect, pageSlot);
}

void DrawCursorByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    const ViewDescription* view = FindView(viewIndex);
    // Views whose entry has no cursor renderer, such as At Time, Almanac and Days, get no layer.
    if (view != nullptr && view->drawCursor != nullptr)
        view->drawCursor(*view, doc, canvas, rect);
}

double TimeAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point)
{
    const ViewDescription* view = FindView(viewIndex);
    // Every table entry with clickSetsTime set also carries a graph, which the dereference below
    // depends on.
    if (view == nullptr || !view->clickSetsTime)
        return kNoTime;
    return TimeGraphView(*view->graph).TimeAtPoint(doc, canvas, rect, point);
}

std::string ToolTipAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                                  int pageSlot, Point point)
{
    // Only the Schedule view has tips; every other index gets an empty string.
    return viewIndex == kViewSchedule ? ScheduleOutageTip(doc, canvas, rect, pageSlot, point) : std::string();
}

double EpochStartAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                                Point point)
{
    const ViewDescription* view = FindView(viewIndex);
    // In the table only the Days view has an epoch click.
    if (view == nullptr || view->clickSetsEpoch == nullptr)
        return kNoTime;
    return view->clickSetsEpoch(doc, canvas, rect, point);
}

int TurnPageByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot,
                    int step)
{
    if (viewIndex == kViewSchedule)
        return TurnSchedulePage(doc, canvas, rect, pageSlot, step);
    if (viewIndex == kViewAtTime)
        return TurnAtTimePage(doc, canvas, rect, pageSlot, step);
    if (viewIndex != kViewAlmanac)
        return pageSlot;
    // One record a page, in the order of the available satellites.
    const SvSet& available = doc.Engine().Available();
    int slot = pageSlot;
    // A step past either end keeps the slot: with available satellites {3, 5, 9}, slot 3 and step
    // -1 stays 3, and slot 5 and step +1 becomes 9.
    if (step < 0 && pageSlot > available.First())
        available.Prev(slot);
    else if (step > 0 && pageSlot < available.Last())
        available.Next(slot);
    return slot;
}

int PageCountByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& paper)
{
    if (viewIndex == kViewSchedule)
        return SchedulePageCount(doc, canvas, paper);
    if (viewIndex == kViewAtTime)
        return AtTimePageCount(doc, canvas, paper);
    if (viewIndex != kViewAlmanac)
        return 1;
    // The count of sheets needed for every available record at the grid's records per sheet.
    return MakeAlmanacPrintGrid(paper, AlmanacPageExtent(canvas)).PageCount(doc.Engine().Available().Count());
}

void DrawPageByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& paper, int pageNumber)
{
    const SvSet& available = doc.Engine().Available();
    if (viewIndex == kViewSchedule) {
        // Page numbers count from 1 while the slot lookups take a page index from 0.
        DrawViewByIndex(viewIndex, doc, canvas, paper, SchedulePageSlot(doc, canvas, paper, pageNumber - 1));
        return;
    }
    if (viewIndex == kViewAtTime) {
        DrawViewByIndex(viewIndex, doc, canvas, paper, AtTimePageSlot(doc, canvas, paper, pageNumber - 1));
        return;
    }
    if (viewIndex != kViewAlmanac) {
        // Single-page views ignore paging but still receive the first available satellite as their
        // slot.
        DrawViewByIndex(viewIndex, doc, canvas, paper, available.First());
        return;
    }
    const AlmanacPrintGrid grid = MakeAlmanacPrintGrid(paper, AlmanacPageExtent(canvas));
    // The sheet's first record: with 6 records a sheet, page 2 starts at the seventh available
    // satellite.
    int slot = available.At((pageNumber - 1) * grid.RecordsPerPage());
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            DrawAlmanacPage(doc, canvas, grid.CellRect(paper, row, column), slot);
            // Cells fill row by row. Drawing stops once the slot is negative or Next finds no
            // satellite after it, so the remaining cells of a last sheet stay empty.
            if (slot < 0 || available.Next(slot) < 0)
                return;
        }
    }
}
