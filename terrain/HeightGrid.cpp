#include "terrain/HeightGrid.h"

#include <algorithm>
#include <cmath>

double HeightGrid::HeightAt(double row, double col) const
{
    // The last row and column are reached as the far side of the cell before them.
    const int r = std::min(static_cast<int>(row), rows - 2);
    const int c = std::min(static_cast<int>(col), cols - 2);
    const double fr = row - r;
    const double fc = col - c;
    const std::int16_t nw = At(r, c);
    const std::int16_t ne = At(r, c + 1);
    const std::int16_t sw = At(r + 1, c);
    const std::int16_t se = At(r + 1, c + 1);
    if (nw == kVoidHeight || ne == kVoidHeight || sw == kVoidHeight || se == kVoidHeight)
        return std::nan("");
    const double north = nw + (ne - nw) * fc;
    const double south = sw + (se - sw) * fc;
    return north + (south - north) * fr;
}
