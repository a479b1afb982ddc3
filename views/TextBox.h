#pragma once

#include "views/Canvas.h"

// The rectangle a text of `extent` drawn at `p` with the text alignment `align` covers. On the
// baseline the ascent is taken as four fifths of the height.
constexpr Rect TextBox(Point p, Size extent, unsigned align)
{
    int left = p.x;
    if ((align & kTaHorizontalMask) == kTaCenter)
        left = p.x - extent.cx / 2;
    else if ((align & kTaHorizontalMask) == kTaRight)
        left = p.x - extent.cx;
    int top = p.y;
    if ((align & kTaVerticalMask) == kTaBaseline)
        top = p.y - extent.cy * 4 / 5;
    else if ((align & kTaVerticalMask) == kTaBottom)
        top = p.y - extent.cy;
    return Rect{left, top, left + extent.cx, top + extent.cy};
}

// Whether two boxes share any area; boxes that only touch do not.
constexpr bool Overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The smallest rectangle holding both.
constexpr Rect Union(const Rect& a, const Rect& b)
{
    return Rect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// Whether `inner` lies wholly within `outer`.
constexpr bool Within(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}
