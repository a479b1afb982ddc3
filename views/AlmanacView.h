#pragma once

#include "document/CommandIds.h"

#include "views/Canvas.h"

class CZeltDoc;

// The commands of the Page Up and Page Down keys, which the page's two links also give.

// One satellite's almanac page: the title with its place among the available satellites, the
// almanac epoch, the thirteen parameters and the almanac's age, and on the screen the two links to the
// previous and next satellite, grey where there is none. A negative slot draws the title alone.
void DrawAlmanacPage(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int slot);

// kIdPageUp or kIdPageDown when `point` lies on that link, 0 elsewhere; greyed links answer
// too.
int AlmanacPageHit(Canvas& canvas, const Rect& rect, Point point);

// The size of a page without its links, for laying pages out on paper.
Size AlmanacPageExtent(Canvas& canvas);
