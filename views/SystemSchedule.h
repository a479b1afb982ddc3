#pragma once

#include "views/Canvas.h"
#include "views/PlotLayout.h"
#include "views/ScheduleRows.h"

#include <vector>

class CZeltDoc;

// The Schedule when other systems than GPS are shown. Above, one row per satellite that rises above
// the mask during the epoch, labelled with its RINEX id and grouped under its system's name; below,
// a panel of the number of visible healthy satellites, thin per system (its letter at the right end) and
// thick for all of them. Rows are never squeezed below kMinimumRowPitchQuarters of the text height:
// what does not fit goes on further pages.
struct SystemScheduleSheet {
    PlotLayout layout;
    int countsTop = 0; // the top of the count panel, the bottom of the rows
    int pitch = 0;     // from one row to the next
    std::vector<std::vector<ScheduleLine>> pages;

    int RowY(int line) const { return layout.plot.top + pitch * line + pitch / 2; }
};

// A row is at least 5/4 of the normal font's text height.
inline constexpr int kMinimumRowPitchQuarters = 5;

SystemScheduleSheet LayOutSystemSchedule(const CZeltDoc& doc, Canvas& canvas, const Rect& rect);

// Page `page` (from 0) of the sheet.
void DrawSystemSchedule(const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                        const SystemScheduleSheet& sheet, int page);
