#pragma once

#include "views/Canvas.h"

class CZeltDoc;

// The At Time page: the captions, the current time, the DOP at that time and the table of the
// satellites visible then, one row each in the satellite's colour. The rows that do not fit go on
// further pages, each with the captions; a page is named by a satellite: the one whose row it holds
// (the first page for -1 or a satellite not in the table), and says which page of how many it is.
void DrawAtTime(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot);
int AtTimePageCount(const CZeltDoc& doc, Canvas& canvas, const Rect& rect);
// The satellite of the first row of page `page` (from 0); -1 for a page without rows.
int AtTimePageSlot(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int page);
// The satellite that names the page `step` pages from the one of `pageSlot`; `pageSlot` itself when
// there is no such page.
int TurnAtTimePage(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot, int step);
