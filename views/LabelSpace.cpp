#include "views/LabelSpace.h"

#include "views/TextBox.h"

#include <algorithm>

bool LabelSpace::Free(const Rect& box) const
{
    return Within(box, area_) &&
           std::none_of(taken_.begin(), taken_.end(), [&](const Rect& other) { return Overlap(box, other); });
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
