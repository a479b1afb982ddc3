/*
 * Holds one description per view in a static table ordered by view index, each naming its menu
 * command, texts, render name, optional time graph and the functions that draw it. Small adapters
 * fit each view's drawing call to the shared renderer signatures, dropping the page slot or the
 * description where the view has no use for them. The lookups read that table: by index directly,
 * by command or name through a linear scan.
 */
#include "views/ViewTable.h"

#include "document/CommandIds.h"
#include "res/Translatable.h"
#include "views/AlmanacView.h"
#include "views/AtTimeView.h"
#include "views/DaysView.h"
#include "views/PolarView.h"
#include "views/ScheduleView.h"
#include "views/TimeGraph.h"
#include "views/TimeGraphView.h"

namespace
{

// Time-graph views build a TimeGraphView from their entry's graph on each call, so an entry using
// this adapter must have a non-null graph.
void DrawTimeGraphView(const ViewDescription& view, const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                       int)
{
    TimeGraphView(*view.graph).DrawView(doc, canvas, rect);
}

void DrawTimeGraphCursor(const ViewDescription& view, const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    TimeGraphView(*view.graph).DrawCursor(doc, canvas, rect);
}

// The Schedule view draws with its own code but shares the time graphs' cursor adapter in the
// table.
void DrawSchedule(const ViewDescription&, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot)
{
    DrawScheduleView(doc, canvas, rect, pageSlot);
}

void DrawAtTimeView(const ViewDescription&, const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                    int pageSlot)
{
    DrawAtTime(doc, canvas, rect, pageSlot);
}

// The Polar view splits into a base picture and a marker layer that DrawPolarLayer draws on screen
// only.
void DrawPolar(const ViewDescription&, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int)
{
    DrawPolarView(doc, canvas, rect);
}

void DrawPolarLayer(const ViewDescription&, const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    DrawPolarCursor(doc, canvas, rect);
}

void DrawDaysPage(const ViewDescription&, const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int)
{
    DrawDaysView(doc, canvas, rect);
}

void DrawAlmanacView(const ViewDescription&, const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                     int pageSlot)
{
    DrawAlmanacPage(doc, canvas, rect, pageSlot);
}

// clang-format off
const std::array<ViewDescription, kViewIndexCount> kViews = {{
    {kViewAtTime, kIdViewAtTime, TRANSLATABLE("ViewTable", "At &Time"),
     TRANSLATABLE("ViewTable", "Activate At Time View\nView At Time"), "at-time",
     nullptr, DrawAtTimeView, nullptr, false},
    {kViewSchedule, kIdViewSchedule, TRANSLATABLE("ViewTable", "&Schedule"),
     TRANSLATABLE("ViewTable", "Activate Schedule View\nView Schedule"), "schedule",
     &kScheduleGraph, DrawSchedule, DrawTimeGraphCursor, true},
    {kViewRange, kIdViewRange, TRANSLATABLE("ViewTable", "&Range"),
     TRANSLATABLE("ViewTable", "Activate Range View\nView Range"), "range",
     &kRangeGraph, DrawTimeGraphView, DrawTimeGraphCursor, true},
    {kViewDoppler, kIdViewDoppler, TRANSLATABLE("ViewTable", "&Doppler"),
     TRANSLATABLE("ViewTable", "Activate Doppler View\nView Doppler"), "doppler",
     &kDopplerGraph, DrawTimeGraphView, DrawTimeGraphCursor, true},
    {kViewElevation, kIdViewElevation, TRANSLATABLE("ViewTable", "&Elevation"),
     TRANSLATABLE("ViewTable", "Activate Elevation View\nView Elevation"), "elevation",
     &kElevationGraph, DrawTimeGraphView, DrawTimeGraphCursor, true},
    {kViewAzimuth, kIdViewAzimuth, TRANSLATABLE("ViewTable", "&Azimuth"),
     TRANSLATABLE("ViewTable", "Activate Azimuth View\nView Azimuth"), "azimuth",
     &kAzimuthGraph, DrawTimeGraphView, DrawTimeGraphCursor, true},
    {kViewPolar, kIdViewPolar, TRANSLATABLE("ViewTable", "&Polar"),
     TRANSLATABLE("ViewTable", "Activate Polar View\nView Polar"), "polar",
     nullptr, DrawPolar, DrawPolarLayer, false},
    {kViewGdop, kIdViewGdop, TRANSLATABLE("ViewTable", "&GDOP"),
     TRANSLATABLE("ViewTable", "Activate GDOP View\nView GDOP"), "dop",
     &kDopGraph, DrawTimeGraphView, DrawTimeGraphCursor, true},
    {kViewAlmanac, kIdViewAlmanac, TRANSLATABLE("ViewTable", "Al&manac"),
     TRANSLATABLE("ViewTable", "Activate almanac view\nView Almanacs"), "almanac",
     nullptr, DrawAlmanacView, nullptr, false},
    {kViewDays, kIdViewDays, TRANSLATABLE("ViewTable", "Da&ys"),
     TRANSLATABLE("ViewTable", "Activate Days View\nView Days"), "days",
     nullptr, DrawDaysPage, nullptr, false, DaysTimeAtPoint},
}};
// clang-format on

} // namespace

// Entries sit at the position of their index, which FindView relies on. Fields an entry leaves
// out, such as clickSetsEpoch on all but Days, stay at their null and false defaults.
const std::array<ViewDescription, kViewIndexCount>& Views()
{
    return kViews;
}

const ViewDescription* FindView(int viewIndex)
{
    // Negative or too large indices give null: 9 finds the Days view and 10 finds none.
    const bool known = viewIndex >= 0 && viewIndex < kViewIndexCount;
    return known ? &kViews[static_cast<std::size_t>(viewIndex)] : nullptr;
}

const ViewDescription* FindViewByCommand(int commandId)
{
    // A scan of the table that returns the first entry whose command matches.
    for (const ViewDescription& view : kViews) {
        if (view.commandId == commandId)
            return &view;
    }
    return nullptr;
}

const ViewDescription* FindViewByName(std::string_view name)
{
    for (const ViewDescription& view : kViews) {
        // Compares the whole name exactly and with case, so "dop" finds the GDOP view while "gdop"
        // finds none.
        if (name == view.commandName)
            return &view;
    }
    return nullptr;
}

// Null both for an unknown index and for views without a time graph: At Time, Polar, Almanac and
// Days.
const TimeGraph* FindTimeGraph(int viewIndex)
{
    const ViewDescription* view = FindView(viewIndex);
    return view != nullptr ? view->graph : nullptr;
}
