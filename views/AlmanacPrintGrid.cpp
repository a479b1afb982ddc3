/*
 * Lays almanac pages out on a sheet as a grid. The counts come from dividing the paper, less one
 * gap, by a page plus its gap, and cells step by that same pitch from the paper's top-left corner.
 */
#include "views/AlmanacPrintGrid.h"

#include <algorithm>

namespace
{
constexpr int kAlmanacColumnGap = 1000;
constexpr int kAlmanacRowGap = 500;
} // namespace

AlmanacPrintGrid MakeAlmanacPrintGrid(const Rect& paper, Size extent)
{
    AlmanacPrintGrid grid;
    grid.extent = extent;
    // For example, paper 21000 wide with pages 6000 wide gives (21000-1000)/7000 = 2 columns; a
    // page wider than the paper still gets one.
    grid.columns = std::max(1, (paper.Width() - kAlmanacColumnGap) / (extent.cx + kAlmanacColumnGap));
    grid.rows = std::max(1, (paper.Height() - kAlmanacRowGap) / (extent.cy + kAlmanacRowGap));
    return grid;
}

int AlmanacPrintGrid::PageCount(int records) const
{
    const int perPage = RecordsPerPage();
    // This is a ceiling division: 0 records gives 0, which max lifts to 1.
    return std::max(1, (records + perPage - 1) / perPage);
}

Rect AlmanacPrintGrid::CellRect(const Rect& paper, int row, int column) const
{
    return Rect{paper.left + column * (extent.cx + kAlmanacColumnGap),
                paper.top + row * (extent.cy + kAlmanacRowGap), paper.right, paper.bottom};
}
