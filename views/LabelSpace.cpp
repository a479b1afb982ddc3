/*
 * Tracks boxes already covered by text in an area and puts labels only where their box fits the
 * area and overlaps none of them. Place draws at once at the first free candidate. Hold only
 * records labels; DrawHeld later places them in turns by group and adds each drawn box to the
 * taken list, so later labels avoid it.
 */
#include "views/LabelSpace.h"

#include "views/TextBox.h"

#include <algorithm>

bool LabelSpace::FreeKeeping(const Rect& box, Size clearance) const
{
    // The clearance grows the box on every side for the overlap test only; the area test uses the
    // box as given, so a label may still touch the area's edge.
    const Rect kept{box.left - clearance.cx, box.top - clearance.cy, box.right + clearance.cx,
                    box.bottom + clearance.cy};
    return Within(box, area_) && std::none_of(taken_.begin(), taken_.end(),
                                              [&](const Rect& other) { return Overlap(kept, other); });
}

bool LabelSpace::Free(const Rect& box) const
{
    return FreeKeeping(box, {});
}

bool LabelSpace::Take(const Rect& box)
{
    if (!Free(box))
        return false;
    taken_.push_back(box);
    return true;
}

bool LabelSpace::Place(Canvas& canvas, unsigned align, std::string_view text,
                       std::span<const Point> candidates)
{
    const Size extent = canvas.GetTextExtent(text);
    for (const Point p : candidates) {
        if (Take(TextBox(p, extent, align))) {
            canvas.TextOut(p, text);
            return true;
        }
    }
    return false;
}

void LabelSpace::Hold(Canvas& canvas, int group, Color color, std::string_view text,
                      std::span<const unsigned> aligns, std::span<const Point> candidates)
{
    // The count of this group's labels held earlier: the group's first label gets 0, its second 1.
    const auto rank = static_cast<int>(std::count_if(
        held_.begin(), held_.end(), [&](const HeldLabel& label) { return label.group == group; }));
    held_.push_back({group, rank, color, std::string(text), canvas.GetTextExtent(text),
                     std::vector<unsigned>(aligns.begin(), aligns.end()),
                     std::vector<Point>(candidates.begin(), candidates.end())});
}

std::optional<LabelSpace::Spot> LabelSpace::SpotFor(const HeldLabel& label, Size clearance) const
{
    for (const unsigned align : label.aligns) {
        for (const Point p : label.candidates) {
            if (FreeKeeping(TextBox(p, label.extent, align), clearance))
                return Spot{p, align};
        }
    }
    return std::nullopt;
}

void LabelSpace::DrawHeld(Canvas& canvas, Size clearance)
{
    if (held_.empty())
        return;
    // A stable sort by rank puts every group's first label ahead of any second and keeps hold
    // order within a rank; holds A, A, B are placed as A, B, A.
    std::stable_sort(held_.begin(), held_.end(),
                     [](const HeldLabel& a, const HeldLabel& b) { return a.rank < b.rank; });
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kOpaque);
    const Color previousBk = canvas.SetBkColor(canvas.WindowColor());
    const Color previousColor = canvas.SetTextColor(held_.front().color);
    // Only saves settings for restoring; each held label needs at least one alignment, since
    // front() is read.
    const unsigned previousAlign = canvas.SetTextAlign(held_.front().aligns.front());
    for (const HeldLabel& label : held_) {
        // A label with no free spot is skipped and not drawn.
        const std::optional<Spot> spot = SpotFor(label, clearance);
        if (!spot)
            continue;
        taken_.push_back(TextBox(spot->at, label.extent, spot->align));
        canvas.SetTextColor(label.color);
        canvas.SetTextAlign(spot->align);
        canvas.TextOut(spot->at, label.text);
    }
    // Cleared so that a later call draws none of these labels again.
    held_.clear();
    canvas.SetTextAlign(previousAlign);
    canvas.SetTextColor(previousColor);
    canvas.SetBkColor(previousBk);
    canvas.SetBkMode(previousMode);
}
