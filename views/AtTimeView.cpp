#include "views/AtTimeView.h"

#include "document/AtTimeReport.h"
#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "res/StringTable.h"
#include "views/PlotStyle.h"
#include "views/SvColors.h"
#include "views/ViewHeader.h"

#include <array>
#include <cstddef>

namespace
{

// A table column: its right edge at T quarters of a bold cell from the page's left margin, and its
// heading centred `headingBack` (a fraction of a bold cell) left of that edge.
struct AtTimeColumn {
    int quarters;
    int headingBackNumerator;
    int headingBackDenominator;
};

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

void DrawTable(Canvas& canvas, const AtTimeTable& table, const ViewMetrics& m, int x0, int y, bool grouped)
{
    canvas.SetTextAlign(kTaCenter | kTaTop);
    const std::vector<std::string> headings = AtTimeHeadings();
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        canvas.TextOut({HeadingX(x0, m, kColumns[i]), y}, headings[i]);

    canvas.SetTextAlign(kTaRight | kTaTop);
    y += m.boldCharHeight;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const AtTimeRow& row = table.rows[r];
        if (grouped && (r == 0 || table.rows[r - 1].system != row.system)) {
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

} // namespace

void DrawAtTime(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    const ViewMetrics m = MeasureViewMetrics(canvas);
    const AtTimeTable table = ComputeAtTime(doc.Engine());

    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);
    const int x0 = rect.left + m.charWidth;
    const int y0 = rect.top;

    DrawCaptions(canvas, doc, m, {x0, y0}, rect.right - x0);
    int y = y0 + (kTimeLineEighths * m.charHeight) / 8;
    canvas.TextOut({x0, y}, doc.TimeCaption(doc.Engine().CurrentTime()) + kLineTail);
    y += 2 * m.charHeight;
    canvas.TextOut({x0, y}, AtTimeDopText(doc.Engine(), table.dop) + kLineTail);
    y += 2 * m.charHeight;
    DrawTable(canvas, table, m, x0, y, ShowsOtherSystems(doc.Engine()));

    canvas.SetBkMode(previousMode);
    canvas.SetTextAlign(previousAlign);
    canvas.SetTextColor(previousColor);
}
