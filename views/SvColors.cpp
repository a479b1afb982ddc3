#include "views/SvColors.h"

const std::array<Color, 8> SvColors = {
    Rgb(0, 0, 0),     // black
    Rgb(0, 0, 128),   // navy
    Rgb(0, 128, 0),   // green
    Rgb(192, 0, 0),   // red
    Rgb(128, 0, 128), // purple
    Rgb(128, 0, 0),   // maroon
    Rgb(128, 128, 0), // olive
    Rgb(0, 0, 255),   // blue
};

Color SvColor(int prn)
{
    const int count = static_cast<int>(SvColors.size());
    return SvColors[static_cast<std::size_t>(((prn - 1) % count + count) % count)];
}

Pen SvPen(int prn, int health, const ViewMetrics& m)
{
    return Pen{PenStyle::kSolid, health == 0 ? m.boldCharHeight / 8 : 0, SvColor(prn)};
}
