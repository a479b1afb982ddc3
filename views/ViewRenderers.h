#pragma once

#include "views/Canvas.h"

class CZeltDoc;

// The renderers by view index (ViewIndex.h), as the window calls them. Every target draws through
// the same calls: the window keeps the picture of DrawViewByIndex and draws the current-time layer
// of DrawCursorByIndex over it; printing and exports draw the view alone.

// Everything of the view but its current-time layer. `almanacSlot` is the Almanac view's page.
void DrawViewByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int almanacSlot);
// The current-time layer on the screen only: the time graphs' cursor, the Polar view's markers and
// panel; nothing in the other views.
void DrawCursorByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect);
// The sample instant under a click in a time graph; kNoTime (-1) outside its plot and in the
// views without a time axis.
double TimeAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point);

// The epoch start under a click in a view whose clicks move the epoch (UTC); kNoTime elsewhere.
double EpochStartAtPointByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                                Point point);

// Paper: the pages of view `viewIndex` on sheets of `paper`. The Almanac view gives every record, as
// many to a sheet as fit; every other view one page.
int PageCountByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& paper);
// Page `pageNumber` (from 1) of that sequence.
void DrawPageByIndex(int viewIndex, const CZeltDoc& doc, Canvas& canvas, const Rect& paper, int pageNumber);
