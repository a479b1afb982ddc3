#pragma once

#include "views/Canvas.h"

#include <string>

class CZeltDoc;

// The renderers by view index (ViewIndex.h), as the window calls them. Every target draws through
// the same calls: the window keeps the picture of DrawViewByIndex and draws the current-time layer
// of DrawCursorByIndex over it; printing and exports draw the view alone.

// Everything of the view but its current-time layer. `pageSlot` names the page of the views with
// pages (ViewTable.h): the Almanac view's record, the Schedule view's page of rows.
void DrawViewByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot);
// The current-time layer on the screen only: the time graphs' cursor, the Polar view's markers and
// panel; nothing in the other views.
void DrawCursorByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect);
// The sample instant under a click in a time graph; kNoTime (-1) outside its plot and in the
// views without a time axis.
double TimeAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point);

// What a tip over `point` says of the drawing under it (an announced outage in the Schedule view);
// empty where there is nothing to say.
std::string ToolTipAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                                  int pageSlot, Point point);

// The epoch start under a click in a view whose clicks move the epoch (UTC); kNoTime elsewhere.
double EpochStartAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                                Point point);

// The screen's Page Up (`step` -1) and Page Down (+1): the page slot of the page `step` pages from
// the one of `pageSlot` in `rect`; `pageSlot` itself where there is no such page or the view has
// no pages.
int TurnPageByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot,
                    int step);

// Paper: the pages of view `viewIndex` on sheets of `paper`. The Almanac view gives every record, as
// many to a sheet as fit; the Schedule view as many pages as its rows need; every other view one
// page.
int PageCountByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& paper);
// Page `pageNumber` (from 1) of that sequence.
void DrawPageByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& paper, int pageNumber);
