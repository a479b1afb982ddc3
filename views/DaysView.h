#pragma once

#include "engine/TimeZoneRule.h"
#include "planning/ObservationWindow.h"
#include "planning/WindowCriteria.h"
#include "views/Canvas.h"
#include "views/ViewMetrics.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CZeltDoc;
class PredictionEngine;

inline constexpr int kMinutesPerDay = 24 * 60;

// How a minute of the span stands against the window criteria, best first.
enum class MinuteClass : std::uint8_t {
    kQualifies,    // enough satellites and the DOP within the limit
    kDopTooHigh,   // enough satellites, but the DOP above the limit or not solvable
    kNearlyEnough, // one or two satellites short
    kTooFew,       // more than two short
};

// The UTC instant of the local midnight that begins the day of the epoch start: the span's start.
GpsTime FirstMidnight(const PredictionEngine& engine);
// The UTC time of minute `minute` of local day `day` of a span: the rows are the local calendar's
// days, so that a change of offset moves no row against the clock.
GpsTime SpanMinuteTime(const TimeZoneRule& zone, GpsTime firstMidnight, int day, int minute);

// The colour of a class of minutes in the rows and the legend.
Color MinuteClassColor(MinuteClass c);

// The sky of every minute of the span, local day by local day, and the windows of the criteria.
struct DaysSky {
    GpsTime firstMidnight = 0; // UTC instant of the local midnight that begins the first day
    TimeZoneRule zone;         // the document's, whose local days the rows are
    WindowCriteria criteria;
    std::vector<std::uint8_t> counts;       // usable satellites, each UTC minute of the span
    std::vector<std::optional<float>> dops; // the selected DOP; none when it cannot be solved
    // How many satellites the worst met minimum per system lacks; empty when the criteria ask for none.
    std::vector<std::uint8_t> systemsShort;
    // 1 where a usable satellite's orbit is carried past its records (InstantSky::beyondData); a
    // minute without an entry is within the data.
    std::vector<std::uint8_t> beyondData;
    std::vector<ObservationWindow> windows; // as the finder gives them over the same span

    int Days() const { return criteria.days; }
    GpsTime MinuteTime(int day, int minute) const;
    // The UTC minute since firstMidnight that minute `minute` of day `day` shows: the index of the
    // minute's counts and DOP.
    long SpanIndex(int day, int minute) const;
    MinuteClass ClassOf(int day, int minute) const;
    bool BeyondData(int day, int minute) const;

  private:
    // The index of the minute's entries, kept within the span.
    std::size_t MinuteIndex(int day, int minute) const;
};

// Called with the share done, 0..1, while a sky is computed.
using Progress = std::function<void(double)>;

// The span starts at FirstMidnight; `criteria` come from the window search and are applied as
// ApplicableCriteria gives them.
DaysSky ComputeDaysSky(const CZeltDoc& doc, const WindowCriteria& criteria, const Progress& progress = {});
// The sky of the document's prediction for the criteria of the window search, computed when the
// prediction or the criteria changed since the latest call and kept otherwise: a repaint costs no
// new prediction.
const DaysSky& DaysSkyOf(const CZeltDoc& doc, const Progress& progress = {});

// Where the Days view puts its rows: the hours run across `plot`, one row per day.
struct DaysLayout {
    Rect plot;
    int days = 1;

    int RowTop(int day) const;
    // Where the row's colours end, a small gap above the next row.
    int RowBottom(int day) const;
    int MinuteX(int minute) const;
    // The day and minute under `p`; none outside the plot.
    std::optional<std::pair<int, int>> CellAt(Point p) const;
};

DaysLayout LayoutDays(const ViewMetrics& m, const Rect& r, int days);

// The Days view: the captions, one row per day of the span with its minutes coloured by their
// class, the windows outlined, the hour axis and a legend. The criteria are those kept by the
// window search.
void DrawDaysView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect);
// The same with a sky already computed.
void DrawDays(const CZeltDoc& doc, const DaysSky& sky, Canvas& canvas, const Rect& rect);
// The UTC time of the minute under a click, or kNoTime outside the rows.
double DaysTimeAtPoint(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point);
