#pragma once

#include "views/Canvas.h"
#include "views/ViewMetrics.h"

#include <algorithm>

// Colours and pens shared by the plots.
inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr Color kNavy = Rgb(0, 0, 128);
inline constexpr Color kGrey = Rgb(128, 128, 128);
inline constexpr Color kLightGrey = Rgb(192, 192, 192);
inline constexpr Color kRed = Rgb(192, 0, 0);

inline constexpr Pen kFramePen{PenStyle::kSolid, 0, kBlack};
inline constexpr Pen kGridPen{PenStyle::kSolid, 0, kGrey};
inline constexpr Pen kGridDotPen{PenStyle::kDot, 0, kGrey};

// Half-length of a tick; major ticks are twice as long.
inline int TickHalfLength(const ViewMetrics& m)
{
    return std::max(1, m.boldCharHeight / 8);
}

// Distance between the frame and a tick label.
inline int LabelGap(const ViewMetrics& m)
{
    return (2 * m.boldCharHeight) / 8;
}

// How far a satellite's label keeps from every other text where the curves of several systems
// crowd the plot: enough of the curves under the labels stays in sight to follow them.
inline Size CrowdedLabelClearance(const ViewMetrics& m)
{
    return {2 * m.charWidth, m.charHeight};
}
