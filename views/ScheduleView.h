#pragma once

#include "engine/SvSet.h"
#include "views/Canvas.h"

#include <string>

class CZeltDoc;
class PredictionEngine;
struct PlotLayout;

// The GPS satellites that have a bar: available and not left out.
SvSet ShownGpsSatellites(const PredictionEngine& engine);

// GPS alone: one bar per usable satellite at the height of its PRN, thick where it is visible and
// grey where its almanac says it is unhealthy, and the red staircase of the number of visible
// healthy satellites.
void DrawSchedulePlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout);

// The Schedule view: with GPS alone the time graph of the 32 PRNs, on one page; with other systems
// the rows of every system (SystemSchedule.h), on as many pages as they need. A page is named by a
// satellite: the one that shows the rows from the first satellite at or after catalogue index
// `pageSlot` (the first page for -1).
void DrawScheduleView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot);
int SchedulePageCount(const CZeltDoc& doc, Canvas& canvas, const Rect& rect);
// The satellite that names page `page` (from 0); -1 for a page without rows.
int SchedulePageSlot(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int page);
// What the hatch of an announced outage under `point` says: the satellite, its notices and the
// outage's times; empty where no outage is drawn.
std::string ScheduleOutageTip(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot,
                              Point point);
// The satellite that names the page `step` pages from the one of `pageSlot`; `pageSlot` itself when
// there is no such page.
int TurnSchedulePage(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot, int step);
