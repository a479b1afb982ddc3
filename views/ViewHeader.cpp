#include "views/ViewHeader.h"

#include "document/AtTimeReport.h"
#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "res/StringTable.h"
#include "views/PlotStyle.h"

#include <algorithm>

namespace
{

// Title, site, epoch, almanac and options, and the warning of an old almanac.
constexpr int kLineCount = 5;
// Below the title: the site and the epoch before the options.
constexpr int kLinesBeforeOptions = 2;

// The top of line `line` below the block's top: the bold title, then lines of the normal font.
int LineTop(const ViewMetrics& m, int line)
{
    if (line == 0)
        return 0;
    return m.boldCharHeight + (line - 1) * m.charHeight;
}

// The pieces joined by blanks into as few lines as fit `width`; a piece wider than the width has a
// line of its own.
std::vector<std::string> Wrap(Canvas& canvas, const std::vector<std::string>& pieces, int width)
{
    std::vector<std::string> lines;
    for (const std::string& piece : pieces) {
        if (!lines.empty() && canvas.GetTextExtent(lines.back() + " " + piece).cx <= width)
            lines.back() += " " + piece;
        else
            lines.push_back(piece);
    }
    return lines;
}

// The almanac, mask, curtain and terrain line of GPS alone, in pieces each ended by its separator.
std::vector<std::string> GpsOptionsPieces(const CZeltDoc& doc)
{
    std::vector<std::string> pieces = {doc.AlmanacCaption() + ";", doc.ElevMinCaption() + ";"};
    for (std::string& piece : doc.ObstructionPieces())
        pieces.push_back(std::move(piece));
    return pieces;
}

// The options on at most `room` lines: with several systems their names where they fit, else their
// letters; what still does not fit joined onto the last line.
std::vector<std::string> OptionLines(const CZeltDoc& doc, Canvas& canvas, int width, int room)
{
    const bool systems = ShowsOtherSystems(doc.Engine());
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kNormal);
    std::vector<std::string> lines =
        Wrap(canvas, systems ? SystemOptionsPieces(doc, false) : GpsOptionsPieces(doc), width);
    if (systems && static_cast<int>(lines.size()) > room)
        lines = Wrap(canvas, SystemOptionsPieces(doc, true), width);
    canvas.SelectFont(previousFont);
    const auto kept = static_cast<std::size_t>(std::max(1, room));
    while (lines.size() > kept) {
        lines[lines.size() - 2] += " " + lines.back();
        lines.pop_back();
    }
    return lines;
}

} // namespace

int ViewHeaderHeight(const ViewMetrics& m)
{
    return LineTop(m, kLineCount);
}

std::vector<CaptionLine> CaptionLines(const CZeltDoc& doc, Canvas& canvas, int width)
{
    std::vector<CaptionLine> lines = {{doc.SiteCaption(), kBlack}, {doc.EpochCaption(), kBlack}};
    const std::string warning = doc.OrbitDataWarning();
    const int room = kLineCount - 1 - kLinesBeforeOptions - (warning.empty() ? 0 : 1);
    for (std::string& line : OptionLines(doc, canvas, width, room))
        lines.push_back({std::move(line), kBlack});
    if (!warning.empty())
        lines.push_back({warning, kRed});
    return lines;
}

void DrawViewHeader(Canvas& canvas, const CZeltDoc& doc, const ViewMetrics& m, const Rect& r,
                    const std::string& title)
{
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaCenter | kTaTop);
    const int x = (r.left + r.right) / 2;

    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kBold);
    canvas.TextOut({x, r.top}, title);
    canvas.SelectFont(previousFont);

    int line = 1;
    Color color = kBlack;
    for (const CaptionLine& caption : CaptionLines(doc, canvas, r.Width())) {
        if (caption.color != color) {
            color = caption.color;
            canvas.SetTextColor(color);
        }
        canvas.TextOut({x, r.top + LineTop(m, line++)}, caption.text);
    }

    canvas.SetTextColor(previousColor);
    canvas.SetBkMode(previousMode);
    canvas.SetTextAlign(previousAlign);
}
