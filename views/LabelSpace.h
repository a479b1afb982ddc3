#pragma once

#include "views/Canvas.h"

#include <span>
#include <string_view>
#include <vector>

// The room left for labels that may move: inside an area, clear of the texts already there. A
// label takes its box only where it overlaps none of them, so that no two texts cover each other.
class LabelSpace
{
  public:
    explicit LabelSpace(const Rect& area) : area_(area) {}

    // A text that stays where it is; later labels keep clear of it.
    void Occupy(const Rect& box) { taken_.push_back(box); }
    // Whether the box lies in the area and clear of every box taken so far.
    bool Free(const Rect& box) const;
    // True, and the box is taken, when it is free.
    bool Take(const Rect& box);

    // Draws `text` with the canvas's font and the alignment `align` (the canvas's own) at the first
    // of the reference points `candidates` whose box is free; false, and nothing drawn, when none is.
    bool Place(Canvas& canvas, unsigned align, std::string_view text, std::span<const Point> candidates);

  private:
    Rect area_;
    std::vector<Rect> taken_;
};
