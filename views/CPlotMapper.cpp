/*
 * Converts world coordinates to logical ones by linear scaling with MulDiv between the two
 * rectangles SetRects stores, and converts x back. Every mapping uses the widths and heights
 * cached by SetRects as multiplier and divisor.
 */
#include "views/CPlotMapper.h"

#include "views/MulDiv.h"

void CPlotMapper::SetRects(const Rect& deviceRect, const Rect& worldRect)
{
    deviceRect_ = deviceRect;
    worldRect_ = worldRect;
    deviceWidth_ = deviceRect.Width();
    deviceHeight_ = deviceRect.Height();
    worldWidth_ = worldRect.Width();
    worldHeight_ = worldRect.Height();
}

int CPlotMapper::MapX(int x) const
{
    // Example: device left 100 and width 1000, world left 0 and width 1440: world x 720 gives 100
    // + 720 * 1000 / 1440 = 600.
    return deviceRect_.left + MulDiv(x - worldRect_.left, deviceWidth_, worldWidth_);
}

int CPlotMapper::MapY(int y) const
{
    return deviceRect_.top + MulDiv(y - worldRect_.top, deviceHeight_, worldHeight_);
}

int CPlotMapper::ScaleX(int dx) const
{
    return MulDiv(dx, deviceWidth_, worldWidth_);
}

int CPlotMapper::ScaleY(int dy) const
{
    return MulDiv(dy, deviceHeight_, worldHeight_);
}

void CPlotMapper::MapPoints(std::span<Point> points) const
{
    for (Point& p : points)
        p = Point{MapX(p.x), MapY(p.y)};
}

int CPlotMapper::WorldX(int x) const
{
    return worldRect_.left + MulDiv(x - deviceRect_.left, worldWidth_, deviceWidth_);
}
