/*
 * Records how far each drawing call reaches instead of drawing it. Lines, shapes, images and text
 * boxes grow one union rectangle, converted to logical units while device pixels are in use, and
 * selections and measurements pass through to the measured canvas. Its own alignment, current
 * position and unit flag live in a state stack. SaveState and RestoreState push and pop that stack
 * in step with the measured canvas.
 */
#include "views/BoundsCanvas.h"

#include "views/TextBox.h"

#include <algorithm>
#include <utility>

unsigned BoundsCanvas::SetTextAlign(unsigned align)
{
    return std::exchange(state_.align, align);
}

Point BoundsCanvas::MoveTo(Point p)
{
    return std::exchange(state_.position, p);
}

void BoundsCanvas::LineTo(Point p)
{
    AddPoint(state_.position);
    AddPoint(p);
    state_.position = p;
}

void BoundsCanvas::Polygon(std::span<const Point> points)
{
    for (const Point p : points)
        AddPoint(p);
}

void BoundsCanvas::TextOut(Point p, std::string_view text)
{
    const Rect box = TextBox(p, GetTextExtent(text), state_.align);
    AddRect(box);
    // The two corners go through Logical separately, so a box given in device pixels is kept in
    // logical units in the text list, as AddRect does for the bounds.
    const Point from = Logical({box.left, box.top});
    const Point to = Logical({box.right, box.bottom});
    textBoxes_.push_back(Rect{from.x, from.y, to.x, to.y});
}

void BoundsCanvas::SaveState()
{
    measured_.SaveState();
    saved_.push_back(state_);
}

void BoundsCanvas::RestoreState()
{
    measured_.RestoreState();
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
}

Point BoundsCanvas::Logical(Point p) const
{
    return state_.devicePixels ? measured_.DeviceToLogical(p) : p;
}

void BoundsCanvas::AddPoint(Point p)
{
    const Point q = Logical(p);
    AddLogicalRect(Rect{q.x, q.y, q.x, q.y});
}

void BoundsCanvas::AddRect(const Rect& r)
{
    AddPoint({r.left, r.top});
    AddPoint({r.right, r.bottom});
}

void BoundsCanvas::AddLogicalRect(const Rect& r)
{
    const Rect n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom)};
    bounds_ = bounds_ ? Union(*bounds_, n) : n;
}
