#pragma once

#include "views/Canvas.h"

#include <optional>
#include <span>
#include <string>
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

    // A label for DrawHeld, measured in the canvas's font: drawn in `color` at the first of
    // `candidates` where its box, with each of `aligns` in turn, is free.
    void Hold(Canvas& canvas, int group, Color color, std::string_view text, std::span<const unsigned> aligns,
              std::span<const Point> candidates);
    // Places the held labels and draws them over the lines drawn since they were held, each on a
    // patch of the window colour and `clearance` across and down from every other text, so that the
    // lines under the labels can still be followed. The groups take turns: each group's first
    // label is placed before any group's second, so that none takes all the room. Every setting of
    // the canvas is put back.
    void DrawHeld(Canvas& canvas, Size clearance);

  private:
    struct HeldLabel {
        int group;
        int rank; // how many labels of its group were held before it
        Color color;
        std::string text;
        Size extent;
        std::vector<unsigned> aligns;
        std::vector<Point> candidates;
    };

    struct Spot {
        Point at;
        unsigned align;
    };

    // Whether the box lies in the area and keeps `clearance` from every box taken so far.
    bool FreeKeeping(const Rect& box, Size clearance) const;
    // Where a held label goes: its first free candidate with the first alignment that has one.
    std::optional<Spot> SpotFor(const HeldLabel& label, Size clearance) const;

    Rect area_;
    std::vector<Rect> taken_;
    std::vector<HeldLabel> held_;
};
