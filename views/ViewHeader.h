#pragma once

#include "views/Canvas.h"
#include "views/ViewMetrics.h"

#include <string>

class CZeltDoc;

// The height of the caption block with every line it can have, the warning included: the lines
// follow one another by the measured heights of their fonts.
int ViewHeaderHeight(const ViewMetrics& m);

// The caption block above a plot: the title in the bold font, the site, the epoch, the almanac,
// mask and curtain line, and the red warning when the almanac is too old for the epoch.
void DrawViewHeader(Canvas& canvas, const CZeltDoc& doc, const ViewMetrics& m, const Rect& r,
                    const std::string& title);
