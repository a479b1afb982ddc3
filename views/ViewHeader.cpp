#include "views/ViewHeader.h"

#include "document/CZeltDoc.h"
#include "res/StringTable.h"
#include "views/PlotStyle.h"

namespace
{

// Title, site, epoch, almanac and options, and the warning of an old almanac.
constexpr int kLineCount = 5;

// The top of line `line` below the block's top: the bold title, then lines of the normal font.
int LineTop(const ViewMetrics& m, int line)
{
    if (line == 0)
        return 0;
    return m.boldCharHeight + (line - 1) * m.charHeight;
}

} // namespace

int ViewHeaderHeight(const ViewMetrics& m)
{
    return LineTop(m, kLineCount);
}

void DrawViewHeader(Canvas& canvas, const CZeltDoc& doc, const ViewMetrics& m, const Rect& r,
                    const std::string& title)
{
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaCenter | kTaTop);
    const int x = (r.left + r.right) / 2;
    const auto at = [&](int line) { return Point{x, r.top + LineTop(m, line)}; };

    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kBold);
    canvas.TextOut(at(0), title);
    canvas.SelectFont(previousFont);

    canvas.TextOut(at(1), doc.SiteCaption());
    canvas.TextOut(at(2), doc.EpochCaption());
    canvas.TextOut(at(3), doc.OptionsCaption());
    if (const std::string warning = doc.OrbitDataWarning(); !warning.empty()) {
        canvas.SetTextColor(kRed);
        canvas.TextOut(at(4), warning);
    }

    canvas.SetTextColor(previousColor);
    canvas.SetBkMode(previousMode);
    canvas.SetTextAlign(previousAlign);
}
