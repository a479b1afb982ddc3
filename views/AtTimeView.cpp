/*
 * Draws the at-time report: bold title, captions, time and DOP lines, a red out-of-service line,
 * and a five-column satellite table split into pages that fit the rectangle. Each public call
 * repaginates through Paginate, which computes the table from the engine and the page starts from
 * font metrics, so drawing, counting and turning agree for one canvas and rectangle. A page is
 * named by the catalogue slot of a satellite on it, and PageOf maps that slot back to a page
 * index. When other systems are shown, rows are grouped under bold per-system headings.
 */
#include "views/AtTimeView.h"

#include "base/Printf.h"
#include "document/AtTimeReport.h"
#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "res/StringTable.h"
#include "res/Translatable.h"
#include "views/PlotStyle.h"
#include "views/SvColors.h"
#include "views/ViewHeader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace
{

// A table column: its right edge at T quarters of a bold cell from the page's left margin, and its
// heading centred `headingBack` (a fraction of a bold cell) left of that edge.
struct AtTimeColumn {
    int quarters;
    int headingBackNumerator;
    int headingBackDenominator;
};

// For example, with boldCharWidth 8 the Range column's right edge is at x0+100 (50*8/4) and its
// heading is centred 28 left of it (7*8/2), at x0+72.
constexpr std::array<AtTimeColumn, 5> kColumns = {{
    {10, 2, 3},  // Sv
    {50, 7, 2},  // Range (m)
    {80, 2, 1},  // Doppler (m/s)
    {108, 1, 1}, // Az (deg)
    {133, 1, 2}, // Ev (deg)
}};

// The time and DOP lines start 44/8 lines below the top whether or not the warning is shown, and
// end in seven blanks.
constexpr int kTimeLineEighths = 44;
constexpr const char* kLineTail = "       ";

int ColumnX(int x0, const ViewMetrics& m, const AtTimeColumn& column)
{
    return x0 + (column.quarters * m.boldCharWidth) / 4;
}

int HeadingX(int x0, const ViewMetrics& m, const AtTimeColumn& column)
{
    return ColumnX(x0, m, column) -
           (column.headingBackNumerator * m.boldCharWidth) / column.headingBackDenominator;
}

void DrawCaptions(Canvas& canvas, const CZeltDoc& doc, const ViewMetrics& m, Point origin, int width)
{
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kBold);
    canvas.TextOut(origin, LoadString(kIdsTitleAtTime));
    canvas.SelectFont(previousFont);

    int y = origin.y + m.boldCharHeight;
    // Lines in a colour other than black get that colour set and restored around their text; black
    // lines use the current colour.
    for (const CaptionLine& line : CaptionLines(doc, canvas, width)) {
        if (line.color != kBlack) {
            const Color previous = canvas.SetTextColor(line.color);
            canvas.TextOut({origin.x, y}, line.text);
            canvas.SetTextColor(previous);
        } else {
            canvas.TextOut({origin.x, y}, line.text);
        }
        y += m.charHeight;
    }
}

// With other systems shown, each system's rows come under a heading in the bold font that counts
// them.
void DrawSystemHeading(Canvas& canvas, const AtTimeTable& table, GnssSystem system, int x0, int y)
{
    const Color previousColor = canvas.SetTextColor(kBlack);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kBold);
    canvas.TextOut({x0, y}, SystemHeading(system, VisibleOf(table, system)));
    canvas.SelectFont(previousFont);
    canvas.SetTextAlign(previousAlign);
    canvas.SetTextColor(previousColor);
}

// Where the table's headings stand below the captions, the time and the DOP lines.
int TableTop(const ViewMetrics& m, const Rect& rect)
{
    // The time line sits 44/8 lines down. The time line, a blank, the DOP line and the warning
    // line then take four lines before the headings; with charHeight 16 that is 88 + 64 = 152.
    return rect.top + (kTimeLineEighths * m.charHeight) / 8 + 4 * m.charHeight;
}

// The index of the first row of each page: the rows below the headings down to the line kept for the
// page number, a system's heading with its first row.
std::vector<std::size_t> PageStarts(const AtTimeTable& table, const ViewMetrics& m, const Rect& rect,
                                    bool grouped)
{
    // Rows are added while they fit above the line kept for the page number. A row that would pass
    // it starts a new page, unless it is already the first row of its page. That keeps at least
    // one row on every page even when a single row does not fit.
    std::vector<std::size_t> starts = {0};
    const int top = TableTop(m, rect) + m.boldCharHeight;
    const int bottom = rect.bottom - m.charHeight;
    int y = top;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool heading = grouped && (r == 0 || table.rows[r - 1].system != table.rows[r].system);
        const int height = m.charHeight + (heading ? m.boldCharHeight : 0);
        // With charHeight 16, bold height 20 and rect 0..400, top is 172 and bottom 384. Ungrouped
        // rows of 16 then give 13 per page, since row 13 would end at 396.
        if (y + height > bottom && r > starts.back()) {
            starts.push_back(r);
            y = top;
        }
        // A page starts with its system's heading again.
        y += grouped && r == starts.back() && !heading ? m.boldCharHeight + m.charHeight : height;
    }
    return starts;
}

void DrawTable(Canvas& canvas, const AtTimeTable& table, const ViewMetrics& m, int x0, int y, bool grouped,
               std::size_t first, std::size_t end)
{
    canvas.SetTextAlign(kTaCenter | kTaTop);
    const std::vector<std::string> headings = AtTimeHeadings();
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        canvas.TextOut({HeadingX(x0, m, kColumns[i]), y}, headings[i]);

    canvas.SetTextAlign(kTaRight | kTaTop);
    y += m.boldCharHeight;
    for (std::size_t r = first; r < end; ++r) {
        const AtTimeRow& row = table.rows[r];
        // A heading is drawn at the page's first row and at each change of system, matching the
        // heights PageStarts counted.
        if (grouped && (r == first || table.rows[r - 1].system != row.system)) {
            DrawSystemHeading(canvas, table, row.system, x0, y);
            y += m.boldCharHeight;
        }
        canvas.SetTextColor(SvColor(row.prn));
        const std::vector<std::string> cells = AtTimeCells(row);
        for (std::size_t i = 0; i < kColumns.size(); ++i)
            canvas.TextOut({ColumnX(x0, m, kColumns[i]), y}, cells[i]);
        y += m.charHeight;
    }
}

int RowSlot(const AtTimeRow& row)
{
    // A row's slot is the catalogue index of its system and PRN, the key that pages are named by.
    return CatalogueIndex(SatelliteId{row.system, row.prn});
}

// The page that holds the row of satellite `pageSlot`; the first when none does.
std::size_t PageOf(const AtTimeTable& table, const std::vector<std::size_t>& starts, int pageSlot)
{
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (RowSlot(table.rows[r]) == pageSlot)
            return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), r) -
                                            starts.begin()) -
                   1;
    }
    // A slot with no row in the table, such as -1, shows the first page.
    return 0;
}

struct AtTimePages {
    AtTimeTable table;
    std::vector<std::size_t> starts;
};

AtTimePages Paginate(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    AtTimePages pages{ComputeAtTime(doc.Engine()), {}};
    pages.starts = PageStarts(pages.table, MeasureViewMetrics(canvas), rect, ShowsOtherSystems(doc.Engine()));
    return pages;
}

} // namespace

void DrawAtTime(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot)
{
    const ViewMetrics m = MeasureViewMetrics(canvas);
    const AtTimePages pages = Paginate(doc, canvas, rect);
    const std::size_t page = PageOf(pages.table, pages.starts, pageSlot);
    // A page ends at the next page's start, or at the end of the table for the last page.
    const std::size_t end = page + 1 < pages.starts.size() ? pages.starts[page + 1] : pages.table.rows.size();

    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);
    const int x0 = rect.left + m.charWidth;
    const int y0 = rect.top;

    DrawCaptions(canvas, doc, m, {x0, y0}, rect.right - x0);
    int y = y0 + (kTimeLineEighths * m.charHeight) / 8;
    canvas.TextOut({x0, y}, doc.TimeCaption(doc.Engine().CurrentTime()) + kLineTail);
    y += 2 * m.charHeight;
    canvas.TextOut({x0, y}, AtTimeDopText(doc.Engine(), pages.table.dop) + kLineTail);
    // The warning goes on the line after the DOP line, which TableTop leaves room for.
    if (const std::string out = OutOfServiceText(pages.table); !out.empty()) {
        canvas.SetTextColor(kRed);
        canvas.TextOut({x0, y + m.charHeight}, out + kLineTail);
        canvas.SetTextColor(kBlack);
    }
    DrawTable(canvas, pages.table, m, x0, TableTop(m, rect), ShowsOtherSystems(doc.Engine()),
              pages.starts[page], end);
    // The page footer appears only with more than one page, on the bottom line that PageStarts
    // keeps free.
    if (pages.starts.size() > 1) {
        canvas.SetTextColor(kBlack);
        canvas.SetTextAlign(kTaLeft | kTaBottom);
        canvas.TextOut({x0, rect.bottom},
                       Printf(TranslateText("AtTimeView", "Page %d of %d (Page Up, Page Down)"),
                              static_cast<int>(page) + 1, static_cast<int>(pages.starts.size())));
    }

    canvas.SetBkMode(previousMode);
    canvas.SetTextAlign(previousAlign);
    canvas.SetTextColor(previousColor);
}

int AtTimePageCount(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    // The count is at least one, since starts always holds 0, even for an empty table.
    return static_cast<int>(Paginate(doc, canvas, rect).starts.size());
}

int AtTimePageSlot(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int page)
{
    const AtTimePages pages = Paginate(doc, canvas, rect);
    // A page number out of range, or an empty table, gives -1, which PageOf maps to the first
    // page.
    if (page < 0 || static_cast<std::size_t>(page) >= pages.starts.size() || pages.table.rows.empty())
        return -1;
    return RowSlot(pages.table.rows[pages.starts[static_cast<std::size_t>(page)]]);
}

int TurnAtTimePage(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot, int step)
{
    const AtTimePages pages = Paginate(doc, canvas, rect);
    // With no rows there is nothing to turn, so the slot comes back unchanged.
    if (pages.table.rows.empty())
        return pageSlot;
    const long page = static_cast<long>(PageOf(pages.table, pages.starts, pageSlot)) + step;
    // A step past the first or last page leaves the slot unchanged instead of wrapping around.
    if (page < 0 || page >= static_cast<long>(pages.starts.size()))
        return pageSlot;
    // The new page is named by the slot of its first row.
    return RowSlot(pages.table.rows[pages.starts[static_cast<std::size_t>(page)]]);
}
