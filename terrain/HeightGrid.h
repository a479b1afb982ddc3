#pragma once

#include <cstdint>
#include <limits>
#include <vector>

// A post where the elevation model has no height.
inline constexpr std::int16_t kVoidHeight = std::numeric_limits<std::int16_t>::min();

// Ground heights in whole metres on posts at lines of latitude and longitude: row 0 lies on the
// north edge, column 0 on the west edge, and the steps run south and east.
struct HeightGrid {
    double northDeg = 0;
    double westDeg = 0;
    double latStepDeg = 0;
    double lonStepDeg = 0;
    int rows = 0;
    int cols = 0;
    std::vector<std::int16_t> heights; // row by row

    double SouthDeg() const { return northDeg - (rows - 1) * latStepDeg; }
    double EastDeg() const { return westDeg + (cols - 1) * lonStepDeg; }
    std::int16_t At(int row, int col) const
    {
        return heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
                       static_cast<std::size_t>(col)];
    }
    bool Holds(double row, double col) const
    {
        return row >= 0 && col >= 0 && row <= rows - 1 && col <= cols - 1;
    }
    // The height between the four posts around (row, col), interpolated on both axes; NaN when one of
    // them is a void. The point must lie on the grid (Holds).
    double HeightAt(double row, double col) const;
};
