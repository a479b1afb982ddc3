#include "views/ViewHeader.h"

#include "document/CZeltDoc.h"
#include "res/StringTable.h"
#include "views/PlotStyle.h"

void DrawViewHeader(Canvas& canvas, const CZeltDoc& doc, const ViewMetrics& m, const Rect& r,
                    const std::string& title)
{
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaCenter | kTaTop);
    const int x = (r.left + r.right) / 2;
    int y = r.top;

    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kBold);
    canvas.TextOut({x, y}, title);
    canvas.SelectFont(previousFont);

    y += m.boldCharHeight;
    canvas.TextOut({x, y}, doc.SiteCaption());
    y += m.charHeight;
    canvas.TextOut({x, y}, doc.EpochCaption());
    y += m.charHeight;
    canvas.TextOut({x, y}, doc.OptionsCaption());
    if (doc.AlmanacTooOld()) {
        y += m.charHeight;
        canvas.SetTextColor(kRed);
        canvas.TextOut({x, y}, LoadString(kIdsAlmanacTooOld));
    }

    canvas.SetTextColor(previousColor);
    canvas.SetBkMode(previousMode);
    canvas.SetTextAlign(previousAlign);
}
