#pragma once

#include "views/Canvas.h"

// How almanac pages share a sheet of paper: as many columns and rows of them as fit with 10 mm and
// 5 mm to spare beside and below each, at least one of each.
struct AlmanacPrintGrid {
    int columns = 1;
    int rows = 1;
    Size extent; // one almanac page

    int RecordsPerPage() const { return columns * rows; }
    // Sheets for `records` almanac pages; one even for none.
    int PageCount(int records) const;
    // Where the almanac page of `row` and `column` starts; it may use the paper to its end.
    Rect CellRect(const Rect& paper, int row, int column) const;
};

AlmanacPrintGrid MakeAlmanacPrintGrid(const Rect& paper, Size extent);
