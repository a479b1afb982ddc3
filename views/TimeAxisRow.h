#pragma once

#include "engine/GpsTime.h"
#include "views/Canvas.h"

#include <string>

class TimeZoneRule;
struct PlotLayout;

// One row of time labels under a time graph, read on one clock (local time or UTC).
struct TimeAxisRow {
    int y = 0;         // the top of the row's texts
    std::string first; // the label of the epoch's start
    std::string last;  // the label of the epoch's end
    std::string title; // centred under the plot; drawn by the caller, kept clear here
    const TimeZoneRule* clock = nullptr;
};

// The centre of an end label placed at `x`, moved inwards just enough for the label to lie whole
// inside the drawing rectangle (or the plot, where a narrow window cuts the plot itself).
int EndLabelCentre(Canvas& canvas, const PlotLayout& layout, int x, const std::string& text);

// Draws the row: its end labels, kept whole inside the drawing, and between them the whole hours of
// the row's clock, each labelled ("14h") under a short mark below the frame: every 1, 2, 3, 6 or 12
// hours, the first step whose labels keep a character apart, and of those only the ones clear of
// the end labels, of the title and of each other; none when not even 12 hours leave room. Text
// alignment is the caller's to restore.
void DrawTimeAxisRow(Canvas& canvas, const PlotLayout& layout, GpsTime start, double duration,
                     const TimeAxisRow& row);
