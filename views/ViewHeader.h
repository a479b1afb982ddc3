#pragma once

#include "views/Canvas.h"
#include "views/ViewMetrics.h"

#include <string>
#include <vector>

class CZeltDoc;

// The height of the caption block with every line it can have, the warning included: the lines
// follow one another by the measured heights of their fonts.
int ViewHeaderHeight(const ViewMetrics& m);

// One line of the caption block below its title.
struct CaptionLine {
    std::string text;
    Color color;
};

// The lines below the title: the site, the epoch, the almanac, mask and curtain line, and the red
// warning of old orbit data. With other systems than GPS shown, each shown system's data age takes
// the place of the almanac's date. The options are wrapped to `width` over the lines the block has
// free, the systems named by their letters where their names would need too many lines.
std::vector<CaptionLine> CaptionLines(const CZeltDoc& doc, Canvas& canvas, int width);

// The caption block above a plot: the title in the bold font, then the caption lines centred.
void DrawViewHeader(Canvas& canvas, const CZeltDoc& doc, const ViewMetrics& m, const Rect& r,
                    const std::string& title);
