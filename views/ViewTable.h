#pragma once

#include "views/Canvas.h"

#include <array>
#include <string_view>

class CZeltDoc;
struct TimeGraph;
struct ViewDescription;

// The views, by the index a window keeps and the view commands select.
enum ViewIndex : int {
    kViewAtTime = 0,
    kViewSchedule = 1,
    kViewRange = 2,
    kViewDoppler = 3,
    kViewElevation = 4,
    kViewAzimuth = 5,
    kViewPolar = 6,
    kViewGdop = 7,
    kViewAlmanac = 8,
    kViewDays = 9,
};

inline constexpr int kViewIndexCount = 10;

// Every view draws through one signature. `pageSlot` names the page of the views that have pages,
// by a satellite's catalogue index: the Almanac view's record, the Schedule view's page that holds
// that satellite's row (ScheduleView.h).
using ViewRenderer = void (*)(const ViewDescription& view, const CZeltDoc& doc, Canvas& canvas,
                              const Rect& rect, int pageSlot);
// The UTC time a click at `point` makes the epoch's start, or kNoTime.
using EpochClick = double (*)(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point);
// The current-time layer on the screen only.
using CursorRenderer = void (*)(const ViewDescription& view, const CZeltDoc& doc, Canvas& canvas,
                                const Rect& rect);

// One view as the windows, the menus and the command line know it.
struct ViewDescription {
    int index = 0;
    int commandId = 0;                 // the View menu's command
    const char* menuText = nullptr;    // with its mnemonic
    const char* prompt = nullptr;      // the status bar's text, a newline, the tool tip
    const char* commandName = nullptr; // what --render takes
    const TimeGraph* graph = nullptr;  // the time graphs' description; null for the other views
    ViewRenderer draw = nullptr;
    CursorRenderer drawCursor = nullptr; // null: the view has no current-time layer
    bool clickSetsTime = false;
    EpochClick clickSetsEpoch = nullptr; // null: a click does not move the epoch
};

// The views in index order.
const std::array<ViewDescription, kViewIndexCount>& Views();
// The view of `viewIndex`; null for an index of none.
const ViewDescription* FindView(int viewIndex);
// The view that the View menu command `commandId` selects; null for another command.
const ViewDescription* FindViewByCommand(int commandId);
// The view that --render names; null for a name of none.
const ViewDescription* FindViewByName(std::string_view name);
