#pragma once

#include "views/Canvas.h"

#include <span>

// Maps world values (a plotted quantity against the sample index) onto logical coordinates. The
// world top is the larger value in every view, so the world height is negative and larger values
// are drawn higher.
class CPlotMapper
{
  public:
    void SetRects(const Rect& deviceRect, const Rect& worldRect);
    Rect GetDeviceRect() const { return deviceRect_; }
    Rect GetWorldRect() const { return worldRect_; }

    int MapX(int x) const;
    int MapY(int y) const;
    // Lengths, without the offset.
    int ScaleX(int dx) const;
    int ScaleY(int dy) const;
    void MapPoints(std::span<Point> points) const;
    // The world x under logical x: the inverse of MapX, rounded to the nearest world unit.
    int WorldX(int x) const;

  private:
    Rect deviceRect_{0, 0, 1, 1};
    Rect worldRect_{0, 0, 1, 1};
    int deviceWidth_ = 1;
    int deviceHeight_ = 1;
    int worldWidth_ = 1;
    int worldHeight_ = 1;
};
