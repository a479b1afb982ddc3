/*
 * Draws one satellite's almanac page from the document's AlmanacPage onto a Canvas, in
 * character-cell geometry measured from the canvas font. DrawAlmanacPage saves the pen, text
 * colour, background mode and alignment, then draws the bold title, the names left-aligned and the
 * values right-aligned, and restores that state at the end. PlaceLinks is shared by drawing and by
 * AlmanacPageHit, so the clickable areas match the drawn link text. AlmanacPageExtent gives the
 * page size that print layout uses.
 */
#include "views/AlmanacView.h"

#include "document/AlmanacPage.h"
#include "document/CZeltDoc.h"
#include "res/StringTable.h"
#include "views/PlotStyle.h"
#include "views/ViewMetrics.h"

namespace
{

constexpr Color kLinkGreen = Rgb(0, 128, 0);
constexpr Pen kLinkPen{PenStyle::kSolid, 0, kLinkGreen};
constexpr Pen kGreyLinkPen{PenStyle::kSolid, 0, kLightGrey};

// Page geometry in character cells of the normal font: the date line 16/8 of a line below the
// title, the fourteen lines from two lines below it, the values right-aligned 200/4 cells in, the
// links two lines below the last line.
constexpr int kDateLineEighths = 16;
constexpr int kFirstParameterLines = 2;
constexpr int kValueEdgeQuarters = 200;
constexpr int kLinkGapQuarters = 4;
constexpr int kLinkLine = 19;
constexpr int kPageLines = 16;

int DateLineY(const Rect& rect, const ViewMetrics& m)
{
    return rect.top + (kDateLineEighths * m.charHeight) / 8;
}

int ValueEdgeX(const Rect& rect, const ViewMetrics& m)
{
    return rect.left + (kValueEdgeQuarters * m.charWidth) / 4;
}

// Where the links stand: "Page Up" ends one cell left of the centre, "Page Down" starts one cell
// right of it.
struct LinkPlaces {
    int y;
    int pageUpRight;
    int pageDownLeft;
};

LinkPlaces PlaceLinks(const Rect& rect, const ViewMetrics& m)
{
    // The centre lies halfway between the left edge and the value edge plus one cell. With left 0
    // and charWidth 8: (0 + 400 + 8) / 2 = 204, so Page Up ends at 196 and Page Down starts at
    // 212.
    const int centre =
        (2 * rect.left + (kValueEdgeQuarters * m.charWidth) / 4 + (kLinkGapQuarters * m.charWidth) / 4) / 2;
    return {rect.top + kLinkLine * m.charHeight, centre - m.charWidth, centre + m.charWidth};
}

void DrawLink(Canvas& canvas, const ViewMetrics& m, Point at, unsigned align, int id, bool enabled)
{
    // Only kIdPageUp selects the Page Up text; any other id draws Page Down.
    const char* text = LoadString(id == kIdPageUp ? kIdsPageUp : kIdsPageDown);
    canvas.SetTextColor(enabled ? kLinkGreen : kLightGrey);
    canvas.SelectPen(enabled ? kLinkPen : kGreyLinkPen);
    canvas.SetTextAlign(align | kTaTop);
    canvas.TextOut(at, text);
    const int width = canvas.GetTextExtent(text).cx;
    const int underline = at.y + m.charHeight;
    canvas.MoveTo({at.x, underline});
    // The underline sits one line below the text's top and runs away from the anchor: leftward for
    // right-aligned text, rightward otherwise.
    canvas.LineTo({align == kTaRight ? at.x - width : at.x + width, underline});
}

void DrawLinks(Canvas& canvas, const CZeltDoc& doc, const Rect& rect, const ViewMetrics& m, int slot)
{
    const LinkPlaces links = PlaceLinks(rect, m);
    // Page Up is greyed on the first available satellite and Page Down on the last.
    DrawLink(canvas, m, {links.pageUpRight, links.y}, kTaRight, kIdPageUp,
             slot != doc.Engine().Available().First());
    DrawLink(canvas, m, {links.pageDownLeft, links.y}, kTaLeft, kIdPageDown,
             slot != doc.Engine().Available().Last());
}

void DrawParameters(Canvas& canvas, const AlmanacPage& page, const Rect& rect, const ViewMetrics& m, int x0)
{
    canvas.SetTextAlign(kTaLeft | kTaTop);
    const int dateY = DateLineY(rect, m);
    canvas.TextOut({x0, dateY}, page.dateLine);
    const int firstY = dateY + kFirstParameterLines * m.charHeight;
    int y = firstY;
    // Names and values are drawn in two passes from the same firstY, so each value lands on its
    // name's line.
    for (const auto& line : page.lines) {
        canvas.TextOut({x0, y}, line.first);
        y += m.charHeight;
    }
    canvas.SetTextAlign(kTaRight | kTaTop);
    y = firstY;
    for (const auto& line : page.lines) {
        canvas.TextOut({ValueEdgeX(rect, m), y}, line.second);
        y += m.charHeight;
    }
}

} // namespace

void DrawAlmanacPage(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int slot)
{
    const ViewMetrics m = MeasureViewMetrics(canvas);
    const AlmanacPage page = MakeAlmanacPage(doc, slot);
    const int x0 = rect.left + m.charWidth;

    const Pen previousPen = canvas.SelectPen(kLinkPen);
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);

    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kBold);
    canvas.TextOut({x0, rect.top}, page.title);
    // The font is restored before the parameters, so they are drawn in the normal font.
    canvas.SelectFont(previousFont);
    // A page with no lines gets only its title and no links.
    if (!page.lines.empty()) {
        DrawParameters(canvas, page, rect, m, x0);
        // Links are drawn only on the screen, never on paper.
        if (canvas.IsScreen())
            DrawLinks(canvas, doc, rect, m, slot);
    }

    canvas.SetBkMode(previousMode);
    canvas.SetTextAlign(previousAlign);
    canvas.SetTextColor(previousColor);
    canvas.SelectPen(previousPen);
}

int AlmanacPageHit(Canvas& canvas, const Rect& rect, Point point)
{
    const LinkPlaces links = PlaceLinks(rect, MeasureViewMetrics(canvas));
    const Size up = canvas.GetTextExtent(LoadString(kIdsPageUp));
    const Size down = canvas.GetTextExtent(LoadString(kIdsPageDown));
    // Hit areas are built from the same places and text extents as the drawing. The enabled state
    // is not checked, so greyed links also answer.
    if (Rect{links.pageUpRight - up.cx, links.y, links.pageUpRight, links.y + up.cy}.Contains(point))
        return kIdPageUp;
    if (Rect{links.pageDownLeft, links.y, links.pageDownLeft + down.cx, links.y + down.cy}.Contains(point))
        return kIdPageDown;
    return 0;
}

Size AlmanacPageExtent(Canvas& canvas)
{
    const ViewMetrics m = MeasureViewMetrics(canvas);
    return {(kValueEdgeQuarters * m.charWidth) / 4,
            (kDateLineEighths * m.charHeight) / 8 + kPageLines * m.charHeight};
}
