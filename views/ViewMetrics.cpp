/*
 * Measures the digit "0" in the normal and then the bold view font, putting back whichever font
 * the canvas had selected, and returns the four cell sizes.
 */
#include "views/ViewMetrics.h"

#include "views/Canvas.h"

ViewMetrics MeasureViewMetrics(Canvas& canvas)
{
    constexpr const char* kCellText = "0";
    const ViewFontKind previous = canvas.SelectFont(ViewFontKind::kNormal);
    const Size normal = canvas.GetTextExtent(kCellText);
    canvas.SelectFont(ViewFontKind::kBold);
    const Size bold = canvas.GetTextExtent(kCellText);
    canvas.SelectFont(previous);
    return ViewMetrics{normal.cx, normal.cy, bold.cx, bold.cy};
}
