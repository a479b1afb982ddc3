/*
 * Draws the Observation Days view. Each local day of the span is one row, and each minute is
 * coloured by its class, from qualifying to too few satellites. Over the rows go hatching where
 * satellites are carried past their orbit data, a bar for the prediction epoch, outlines of the
 * observation windows, hour axes, date labels and a legend. ComputeDaysSky evaluates the sky once
 * per UTC minute in chunks and stores counts, DOPs, per-system shortfalls and beyond-data flags.
 * DaysSkyOf keeps one computed sky keyed by document revision and criteria. The day and minute
 * grid reaches those UTC minutes through the time zone, so a day with an offset change still lines
 * up with midnight.
 */
#include "views/DaysView.h"

#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "engine/DopResult.h"
#include "planning/SkyEvaluator.h"
#include "planning/WindowCriteriaProfile.h"
#include "planning/WindowFinder.h"
#include "planning/WindowRuns.h"
#include "res/StringTable.h"
#include "res/Translatable.h"
#include "views/MulDiv.h"
#include "views/PlotAxes.h"
#include "views/PlotStyle.h"
#include "views/TimeCursor.h"
#include "views/ViewHeader.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr double kSecondsPerMinute = 60;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kLabelEveryHours = 3;
// How many satellites short a minute may be and still count as nearly enough.
constexpr int kNearlyShort = 2;
// A minimum per system in the legend and the title: "E 8+".
constexpr const char* kMinimaItem = "%c %d+";
// A day of minutes between two calls of the progress.
constexpr std::size_t kProgressEveryChunks = kMinutesPerDay / kSkyChunk;

// MinuteClassColor indexes this array by the MinuteClass value, so the entries must follow the
// enum's order.
constexpr std::array<Color, 4> kClassColors = {
    Rgb(0, 150, 0),     // qualifies
    Rgb(240, 180, 0),   // DOP too high
    Rgb(240, 140, 120), // nearly enough satellites
    Rgb(160, 30, 30),   // too few
};
constexpr Color kEpochColor = kNavy;
// DrawBeyondData and the legend draw it in transparent mode, so the class colours show between the
// hatch lines.
constexpr Brush kBeyondDataBrush{BrushStyle::kHatched, kBlack, HatchStyle::kBDiagonal};

Brush SolidBrush(Color color)
{
    return Brush{BrushStyle::kSolid, color, HatchStyle::kHorizontal};
}

// An outline of `r` with the current pen.
void Outline(Canvas& canvas, const Rect& r)
{
    // Ending at the starting corner closes the frame: the last segment's excluded end pixel is the
    // first segment's first pixel, which is already drawn.
    canvas.MoveTo({r.left, r.top});
    canvas.LineTo({r.right, r.top});
    canvas.LineTo({r.right, r.bottom});
    canvas.LineTo({r.left, r.bottom});
    canvas.LineTo({r.left, r.top});
}

// The minute of the span's local days of a UTC time, rounded to the nearest.
long SpanMinute(const DaysSky& sky, GpsTime t)
{
    // The count is in local wall-clock seconds from the first local midnight, so the result is a
    // place in the day and minute grid, not a count of UTC minutes; for example, 01:30 local on
    // the second day gives 1440 + 90 = 1530.
    return std::lround((sky.zone.ToLocal(t) - sky.zone.ToLocal(sky.firstMidnight)) / kSecondsPerMinute);
}

// Calls `draw(day, firstMinute, lastMinute)` for each day that [first, last] (minutes of the span)
// covers, cut to the span.
template <class Draw> void ForEachDayPart(const DaysSky& sky, long first, long last, Draw draw)
{
    // The range is cut to the span, 0 to Days() * 1440. A range lying wholly before or after the
    // span then starts no iteration, or yields from > to.
    first = std::max(first, 0L);
    last = std::min(last, static_cast<long>(sky.Days()) * kMinutesPerDay);
    // Example: first 1400 and last 1500 give day 0 with 1400 to 1440 and day 1 with 0 to 60. The
    // end of a day is passed as minute 1440 of that day, and a range ending exactly at midnight
    // also yields a zero-length part at minute 0 of the next day.
    for (long day = first / kMinutesPerDay; day < sky.Days() && day * kMinutesPerDay <= last; ++day) {
        const long dayStart = day * kMinutesPerDay;
        const auto from = static_cast<int>(std::max(first, dayStart) - dayStart);
        const auto to = static_cast<int>(std::min(last, dayStart + kMinutesPerDay) - dayStart);
        // Equal ends are kept, so an instant still draws. A reversed pair is skipped.
        if (from <= to)
            draw(static_cast<int>(day), from, to);
    }
}

// Consecutive minutes of one class are merged into a single rectangle from MinuteX(runStart) to
// MinuteX(minute). The inner loop runs to minute 1440 to flush the last run; for example, one
// class for minutes 0 to 599 and another for 600 to 1439 give two fills.
void DrawRows(Canvas& canvas, const DaysSky& sky, const DaysLayout& layout)
{
    for (int day = 0; day < sky.Days(); ++day) {
        const int top = layout.RowTop(day);
        const int bottom = layout.RowBottom(day);
        int runStart = 0;
        MinuteClass runClass = sky.ClassOf(day, 0);
        for (int minute = 1; minute <= kMinutesPerDay; ++minute) {
            const bool end = minute == kMinutesPerDay;
            // Minute 1440 is not a minute of the day. It reuses runClass only so that the final
            // run is drawn without reading past the day.
            const MinuteClass c = end ? runClass : sky.ClassOf(day, minute);
            if (!end && c == runClass)
                continue;
            canvas.FillRect({layout.MinuteX(runStart), top, layout.MinuteX(minute), bottom},
                            SolidBrush(MinuteClassColor(runClass)));
            runStart = minute;
            runClass = c;
        }
    }
}

// Hatches the minutes whose satellites are carried past their records over the classes' colours.
void DrawBeyondData(Canvas& canvas, const DaysSky& sky, const DaysLayout& layout)
{
    // Transparent mode leaves the hatch gaps unfilled, so the class colours painted before stay
    // visible beneath the lines.
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    for (int day = 0; day < sky.Days(); ++day) {
        int runStart = -1;
        for (int minute = 0; minute <= kMinutesPerDay; ++minute) {
            // Minute 1440 counts as not beyond, so a run still open at the end of the day is
            // filled there.
            const bool beyond = minute < kMinutesPerDay && sky.BeyondData(day, minute);
            if (beyond && runStart < 0)
                runStart = minute;
            // Only the first minute that ends a run gets past this test. Minutes inside a run, and
            // minutes with no run open, skip ahead.
            if (beyond || runStart < 0)
                continue;
            canvas.FillRect(
                {layout.MinuteX(runStart), layout.RowTop(day), layout.MinuteX(minute), layout.RowBottom(day)},
                kBeyondDataBrush);
            runStart = -1;
        }
    }
    canvas.SetBkMode(previousMode);
}

void DrawEpoch(Canvas& canvas, const CZeltDoc& doc, const DaysSky& sky, const DaysLayout& layout)
{
    const PredictionEngine& engine = doc.Engine();
    // The epoch is the engine's prediction interval, from the start time to start plus duration,
    // expressed in span minutes and cut per day by ForEachDayPart.
    const long first = SpanMinute(sky, engine.StartTime());
    const long last = SpanMinute(sky, engine.StartTime() + engine.Duration());
    ForEachDayPart(sky, first, last, [&](int day, int from, int to) {
        const int rowBottom = layout.RowBottom(day);
        // The bar takes an eighth of the row's height, at least 1, along the row's bottom. Its
        // width is at least one unit, so a very short interval remains visible.
        const int height = std::max(1, (rowBottom - layout.RowTop(day)) / 8);
        canvas.FillRect({layout.MinuteX(from), rowBottom - height,
                         std::max(layout.MinuteX(to), layout.MinuteX(from) + 1), rowBottom},
                        SolidBrush(kEpochColor));
    });
}

void DrawWindows(Canvas& canvas, const DaysSky& sky, const DaysLayout& layout, const ViewMetrics& m)
{
    // The width is an eighth of the bold character height and at least 1. The legend uses the same
    // pen, so its window swatch matches the outlines.
    const Pen previous = canvas.SelectPen(Pen{PenStyle::kSolid, std::max(1, m.boldCharHeight / 8), kBlack});
    for (const ObservationWindow& w : sky.windows) {
        // A window crossing local midnight is outlined as two boxes, one on each row, each
        // reaching the row's edge.
        ForEachDayPart(sky, SpanMinute(sky, w.start), SpanMinute(sky, w.end), [&](int day, int from, int to) {
            Outline(canvas,
                    {layout.MinuteX(from), layout.RowTop(day), layout.MinuteX(to), layout.RowBottom(day)});
        });
    }
    canvas.SelectPen(previous);
}

void DrawHourAxis(Canvas& canvas, const DaysLayout& layout, const ViewMetrics& m)
{
    // Ticks every hour are t long on each side. Every third hour the tick is twice as long and
    // carries a label above and below.
    const int t = TickHalfLength(m);
    const int g = LabelGap(m);
    const Rect& plot = layout.plot;
    const Pen previousPen = canvas.SelectPen(kFramePen);
    const unsigned previousAlign = canvas.SetTextAlign(kTaCenter | kTaBottom);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const Color previousColor = canvas.SetTextColor(kBlack);
    for (int hour = 0; hour <= kHoursPerDay; ++hour) {
        const int x = layout.MinuteX(hour * kMinutesPerHour);
        const bool major = hour % kLabelEveryHours == 0;
        const int len = major ? 2 * t : t;
        canvas.MoveTo({x, plot.top - len});
        // Ending one unit inside the plot makes the excluded last point fall beyond the frame
        // line, so the tick meets the frame. The lower tick starts one unit inside for the same
        // reason.
        canvas.LineTo({x, plot.top + 1});
        canvas.MoveTo({x, plot.bottom - 1});
        canvas.LineTo({x, plot.bottom + len});
        if (!major)
            continue;
        const std::string label = Printf("%02d:00", hour);
        // The alignment is set before each label because the lower label leaves it at top. The
        // upper label hangs from its bottom above the ticks, and the lower label hangs from its
        // top below them.
        canvas.SetTextAlign(kTaCenter | kTaBottom);
        canvas.TextOut({x, plot.top - 2 * t - g / 2}, label);
        canvas.SetTextAlign(kTaCenter | kTaTop);
        canvas.TextOut({x, plot.bottom + 2 * t + g / 2}, label);
    }
    // Dotted hour lines across the rows every few hours, so that a time can be read off any row.
    canvas.SelectPen(kGridDotPen);
    // Only the inner hours 3 to 21 get lines, since hours 0 and 24 lie on the plot's edges.
    for (int hour = kLabelEveryHours; hour < kHoursPerDay; hour += kLabelEveryHours) {
        const int x = layout.MinuteX(hour * kMinutesPerHour);
        canvas.MoveTo({x, plot.top});
        canvas.LineTo({x, plot.bottom});
    }
    canvas.SelectPen(previousPen);
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
    canvas.SetTextColor(previousColor);
}

void DrawDayLabels(Canvas& canvas, const CZeltDoc& doc, const DaysSky& sky, const DaysLayout& layout,
                   const ViewMetrics& m)
{
    // Dates are right-aligned on the baseline a label gap left of the plot. The baseline sits a
    // third of a character below the middle, which includes the gap under the row, so the text
    // looks centred on the row.
    const unsigned previousAlign = canvas.SetTextAlign(kTaRight | kTaBaseline);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    for (int day = 0; day < sky.Days(); ++day) {
        const int middle = (layout.RowTop(day) + layout.RowTop(day + 1)) / 2;
        // The local date of the day's noon, safe from a change of the offset's sign.
        const GpsTime noon = sky.MinuteTime(day, kMinutesPerDay / 2);
        canvas.TextOut({layout.plot.left - LabelGap(m), middle + m.charHeight / 3}, doc.LocalShortDate(noon));
    }
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
}

// The swatches and their texts in one row below the axis labels.
void DrawLegend(Canvas& canvas, const CZeltDoc& doc, const DaysSky& sky, const DaysLayout& layout,
                const ViewMetrics& m)
{
    const WindowCriteria& c = sky.criteria;
    const char* dop = DopTypeName(doc.Engine().DopType());
    // Example: minSats 6 gives nearlyFrom 4, so the entries read "4-5 SVs" and "fewer than 4 SVs".
    // minSats 2 gives "0-1 SVs" and no too-few entry, and minSats 1 gives "0 SVs". This matches
    // ClassOf, where a shortfall of at most 2 counts as nearly enough.
    const int nearlyFrom = std::max(0, c.minSats - kNearlyShort);
    struct Entry {
        std::optional<Brush> fill; // none: an outline
        std::string text;
    };
    const auto solid = [](MinuteClass c) { return SolidBrush(MinuteClassColor(c)); };
    const std::string minima = SystemMinimaText(c.minPerSystem, kMinimaItem, ", ");
    std::vector<Entry> entries;
    // Without a per-system minimum text, the classes depend on the total count alone, so each
    // class can be stated as a range of satellites. Otherwise a class may come from a system's
    // shortfall and is stated as satellites short.
    if (minima.empty()) {
        entries = {
            {solid(MinuteClass::kQualifies),
             Printf(TranslateText("DaysView", "%d+ SVs, %s at most %.1f"), c.minSats, dop, c.maxDop)},
            {solid(MinuteClass::kDopTooHigh),
             Printf(TranslateText("DaysView", "%d+ SVs, %s above %.1f"), c.minSats, dop, c.maxDop)},
        };
        if (nearlyFrom < c.minSats - 1)
            entries.push_back({solid(MinuteClass::kNearlyEnough),
                               Printf(TranslateText("DaysView", "%d-%d SVs"), nearlyFrom, c.minSats - 1)});
        else if (nearlyFrom == c.minSats - 1)
            entries.push_back(
                {solid(MinuteClass::kNearlyEnough), Printf(TranslateText("DaysView", "%d SVs"), nearlyFrom)});
        if (nearlyFrom > 0)
            entries.push_back({solid(MinuteClass::kTooFew),
                               Printf(TranslateText("DaysView", "fewer than %d SVs"), nearlyFrom)});
    } else {
        // A minute may lack satellites of the total or of a system: the classes say how many.
        entries = {
            {solid(MinuteClass::kQualifies),
             Printf(TranslateText("DaysView", "%d+ SVs (%s), %s at most %.1f"), c.minSats, minima.c_str(),
                    dop, c.maxDop)},
            {solid(MinuteClass::kDopTooHigh), Printf(TranslateText("DaysView", "%d+ SVs (%s), %s above %.1f"),
                                                     c.minSats, minima.c_str(), dop, c.maxDop)},
            {solid(MinuteClass::kNearlyEnough), TranslateText("DaysView", "1-2 SVs short")},
            {solid(MinuteClass::kTooFew), TranslateText("DaysView", "more than 2 SVs short")},
        };
    }
    // The legend entry has no fill, so it is drawn as an outline like the windows themselves.
    entries.push_back(
        {std::nullopt, Printf(TranslateText("DaysView", "window of %d min or more"), c.minMinutes)});
    entries.push_back({SolidBrush(kEpochColor), TranslateText("DaysView", "epoch")});
    // The hatch entry appears only when at least one stored minute is beyond the data.
    if (std::ranges::any_of(sky.beyondData, [](std::uint8_t b) { return b != 0; }))
        entries.push_back({kBeyondDataBrush, TranslateText("DaysView", "beyond the orbit data")});

    const int swatch = m.charHeight;
    const int gap = 2 * m.charWidth;
    // The legend's line lies one character below the axis title, which DrawTitles places at the
    // same offset plus one character height. Both lie below the lower hour labels.
    const int y = layout.plot.bottom + 2 * TickHalfLength(m) + LabelGap(m) + 2 * m.charHeight;
    int width = 0;
    // Each entry takes a swatch, one character of space, its text and a two-character gap.
    for (const Entry& e : entries)
        width += swatch + m.charWidth + canvas.GetTextExtent(e.text).cx + gap;
    // Adding back one gap discounts the trailing gap, so the visible row is centred between the
    // plot's edges.
    int x = (layout.plot.left + layout.plot.right - width + gap) / 2;

    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const Pen previousPen =
        canvas.SelectPen(Pen{PenStyle::kSolid, std::max(1, m.boldCharHeight / 8), kBlack});
    for (const Entry& e : entries) {
        const Rect box{x, y, x + swatch, y + swatch};
        if (e.fill)
            canvas.FillRect(box, *e.fill);
        // A hatched swatch gets an outline because its transparent hatch has no edge. The window
        // entry is an outline only.
        if (!e.fill || e.fill->style == BrushStyle::kHatched)
            Outline(canvas, box);
        x += swatch + m.charWidth;
        canvas.TextOut({x, y}, e.text);
        x += canvas.GetTextExtent(e.text).cx + gap;
    }
    canvas.SelectPen(previousPen);
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
}

void DrawTitles(Canvas& canvas, const CZeltDoc& doc, const DaysSky& sky, const DaysLayout& layout,
                const ViewMetrics& m, const Rect& r)
{
    const WindowCriteria& c = sky.criteria;
    const unsigned previousAlign = canvas.SetTextAlign(kTaCenter | kTaTop);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const Color previousColor = canvas.SetTextColor(kNavy);
    const std::string minima = SystemMinimaText(c.minPerSystem, kMinimaItem, ", ");
    const char* dop = DopTypeName(doc.Engine().DopType());
    // The criteria sentence is centred just below the view header; the per-system form adds the
    // minima in brackets.
    canvas.TextOut(
        {(r.left + r.right) / 2, r.top + ViewHeaderHeight(m)},
        minima.empty()
            ? Printf(TranslateText(
                         "DaysView",
                         "Windows of at least %d min with at least %d SVs and %s at most %.1f are outlined"),
                     c.minMinutes, c.minSats, dop, c.maxDop)
            : Printf(TranslateText("DaysView", "Windows of at least %d min with at least %d SVs (%s) and %s "
                                               "at most %.1f are outlined"),
                     c.minMinutes, c.minSats, minima.c_str(), dop, c.maxDop));
    // The local-time axis title sits below the lower hour labels, one line above the legend.
    canvas.TextOut({(layout.plot.left + layout.plot.right) / 2,
                    layout.plot.bottom + 2 * TickHalfLength(m) + LabelGap(m) + m.charHeight},
                   LocalTimeTitle(doc));
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
    canvas.SetTextColor(previousColor);
}

} // namespace

Color MinuteClassColor(MinuteClass c)
{
    return kClassColors[static_cast<std::size_t>(c)];
}

// Finds the local midnight that begins the day containing the prediction start, converted to UTC.
// floor rounds a negative local time down to the earlier midnight as well. For example, a local
// start of 129600 s gives 86400 s local before conversion.
GpsTime FirstMidnight(const PredictionEngine& engine)
{
    const double localStart = engine.TimeZone().ToLocal(engine.StartTime());
    return engine.TimeZone().ToUtc(std::floor(localStart / kSecondsPerDay) * kSecondsPerDay);
}

GpsTime DaysSky::MinuteTime(int day, int minute) const
{
    return SpanMinuteTime(zone, firstMidnight, day, minute);
}

// Returns the index into the per-minute arrays: UTC minutes from the first midnight to the grid
// minute. For example, if day 0 is an hour short, day 1 minute 0 gets index 1380.
long DaysSky::SpanIndex(int day, int minute) const
{
    return std::lround((MinuteTime(day, minute) - firstMidnight) / kSecondsPerMinute);
}

// Wall-clock minutes are added in local time before converting to UTC. Day n minute 0 is therefore
// the local midnight even across an offset change, where adding UTC minutes would miss it by the
// change.
GpsTime SpanMinuteTime(const TimeZoneRule& zone, GpsTime firstMidnight, int day, int minute)
{
    const double wallClock = (static_cast<double>(day) * kMinutesPerDay + minute) * kSecondsPerMinute;
    return zone.ToUtc(zone.ToLocal(firstMidnight) + wallClock);
}

std::size_t DaysSky::MinuteIndex(int day, int minute) const
{
    // Grid minutes that have no UTC minute of their own, or that lie past the end, read the
    // nearest stored minute. ComputeDaysSky sizes counts to at least one, so the upper bound is
    // not negative.
    return static_cast<std::size_t>(
        std::clamp(SpanIndex(day, minute), 0L, static_cast<long>(counts.size()) - 1));
}

bool DaysSky::BeyondData(int day, int minute) const
{
    const std::size_t i = MinuteIndex(day, minute);
    // The size test lets a sky whose beyondData is empty read as never beyond.
    return i < beyondData.size() && beyondData[i] != 0;
}

MinuteClass DaysSky::ClassOf(int day, int minute) const
{
    const std::size_t i = MinuteIndex(day, minute);
    // The shortfall is the larger of the total's and the systems'. For example, minSats 6 with 7
    // satellites but 2 systems short gives lack 2, which is nearly enough. An empty systemsShort
    // means no per-system minimum.
    const int lack = std::max(criteria.minSats - counts[i], systemsShort.empty() ? 0 : systemsShort[i]);
    if (lack <= 0)
        return dops[i] && *dops[i] <= criteria.maxDop ? MinuteClass::kQualifies : MinuteClass::kDopTooHigh;
    return lack <= kNearlyShort ? MinuteClass::kNearlyEnough : MinuteClass::kTooFew;
}

DaysSky ComputeDaysSky(const CZeltDoc& doc, const WindowCriteria& criteria, const Progress& progress)
{
    const PredictionEngine& engine = doc.Engine();
    DaysSky sky;
    sky.criteria = ApplicableCriteria(criteria, engine.Systems());
    sky.firstMidnight = FirstMidnight(engine);
    sky.zone = engine.TimeZone();

    // The UTC minutes of the local days: a change of offset makes them an hour more or fewer.
    const auto minutes = static_cast<std::size_t>(std::max(sky.SpanIndex(sky.Days(), 0), 1L));
    // systemsShort is allocated only when some system has a minimum; ClassOf treats an empty array
    // as no shortfall.
    const bool perSystem = std::ranges::any_of(sky.criteria.minPerSystem, [](int m) { return m > 0; });
    sky.counts.resize(minutes);
    sky.dops.resize(minutes);
    sky.systemsShort.resize(perSystem ? minutes : 0);
    sky.beyondData.resize(minutes);
    // On the finder's own step the minutes are its instants, the one after the last minute closing
    // its span: the windows come from the same skies.
    const bool minuteSteps = sky.criteria.stepSeconds == static_cast<int>(kSecondsPerMinute);
    // Example: 1440 minutes evaluate 1441 instants. The last is fed to the runs, then the loop
    // breaks before storing it, since the arrays hold 1440.
    const std::size_t instants = minuteSteps ? minutes + 1 : minutes;
    WindowRuns runs(sky.criteria, sky.firstMidnight, kSecondsPerMinute);
    SkyEvaluator evaluator(engine);
    std::array<InstantSky, kSkyChunk> chunk;
    for (std::size_t first = 0; first < instants; first += kSkyChunk) {
        // The last chunk may be partial, with only the instants that remain.
        const std::size_t count = std::min<std::size_t>(kSkyChunk, instants - first);
        // Each chunk starts first minutes after the first midnight in UTC and steps one minute per
        // instant.
        evaluator.Evaluate(sky.firstMidnight + static_cast<double>(first) * kSecondsPerMinute,
                           kSecondsPerMinute, std::span<InstantSky>(chunk.data(), count));
        for (std::size_t i = 0; i < count; ++i) {
            const InstantSky& instant = chunk[i];
            if (minuteSteps)
                runs.Add(instant);
            if (first + i == minutes)
                break;
            sky.counts[first + i] = static_cast<std::uint8_t>(instant.count);
            sky.beyondData[first + i] = instant.beyondData ? 1 : 0;
            // A minute without a DOP keeps an empty entry, which ClassOf classes as DOP too high.
            if (instant.dop)
                sky.dops[first + i] = static_cast<float>(*instant.dop);
            if (perSystem)
                sky.systemsShort[first + i] =
                    static_cast<std::uint8_t>(SystemsShort(instant.usable, sky.criteria.minPerSystem));
        }
        // Progress is reported on the first chunk and then every day of chunks. The fraction
        // counts the instants before this chunk, so the first call reports 0.
        if (progress && (first / kSkyChunk) % kProgressEveryChunks == 0)
            progress(static_cast<double>(first) / static_cast<double>(instants));
    }
    if (minuteSteps) {
        // Finish closes a run still open at the last instant before the windows are read.
        runs.Finish();
        // At other step sizes the windows come from a separate search by the finder, not from
        // these minutes.
        sky.windows = runs.Windows();
    } else {
        sky.windows = FindObservationWindows(doc, sky.criteria, sky.firstMidnight);
    }
    return sky;
}

const DaysSky& DaysSkyOf(const CZeltDoc& doc, const Progress& progress)
{
    // One sky at a time: the revision is unique to a document's state, so no other document's or
    // state's sky can pass for it.
    struct Memo {
        std::uint64_t revision = 0;
        WindowCriteria criteria;
        DaysSky sky;
    };
    // The memo is static, so it is shared by every caller. The returned reference then shows
    // whichever sky the latest call with different revision or criteria computed.
    static Memo memo;
    // The criteria are read from the profile on each call, so changing them recomputes the sky
    // even when the revision is the same. The progress callback is used only when the sky is
    // recomputed.
    const WindowCriteria criteria = ReadWindowCriteria(doc.GetProfile(), doc.Engine().DopType());
    if (memo.revision != doc.PredictionRevision() || !(memo.criteria == criteria)) {
        memo.sky = ComputeDaysSky(doc, criteria, progress);
        memo.revision = doc.PredictionRevision();
        memo.criteria = criteria;
    }
    return memo.sky;
}

int DaysLayout::RowTop(int day) const
{
    // The plot height is split evenly among the days, so RowTop(days) is the plot's bottom. For
    // example, a height of 1000 with 7 days puts day 3 at about 428.
    return plot.top + MulDiv(day, plot.Height(), days);
}

int DaysLayout::RowBottom(int day) const
{
    // A gap of a tenth of the row keeps the days apart.
    const int next = RowTop(day + 1);
    // Example: rows 140 units apart leave a gap of 14, and any row leaves at least 1.
    return next - std::max(1, (next - RowTop(day)) / 10);
}

int DaysLayout::MinuteX(int minute) const
{
    // Minute 1440 maps to the plot's right edge, which closes the last run in DrawRows.
    return plot.left + MulDiv(minute, plot.Width(), kMinutesPerDay);
}

std::optional<std::pair<int, int>> DaysLayout::CellAt(Point p) const
{
    if (!plot.Contains(p))
        return std::nullopt;
    // Contains excludes the right and bottom edges, and the min keeps rounding inside the last
    // cell. A point in the gap under a row still counts as that row's day.
    const int day = std::min(days - 1, (p.y - plot.top) * days / plot.Height());
    const int minute = std::min(kMinutesPerDay - 1, (p.x - plot.left) * kMinutesPerDay / plot.Width());
    return std::make_pair(day, minute);
}

DaysLayout LayoutDays(const ViewMetrics& m, const Rect& r, int days)
{
    // Room for a date on the left, the hour labels above and below, the axis title and the legend.
    constexpr int kDateColumns = 12;
    constexpr int kRightColumns = 4;
    constexpr int kMinWidthColumns = 60;
    constexpr int kMinRowLines = 1;
    const int t = TickHalfLength(m);
    const int g = LabelGap(m);
    const int width = std::max(kMinWidthColumns * m.boldCharWidth, r.Width());
    // The space above the rows holds the header, the criteria line, the upper ticks, a gap and the
    // hour labels. The space below holds the ticks, gap, lower labels, axis title and legend.
    const int top = r.top + ViewHeaderHeight(m) + m.charHeight + 2 * t + g + m.charHeight;
    const int below = 2 * t + g + 2 * m.charHeight + m.charHeight + m.charHeight;
    // Each day gets at least one character line, and the width is at least 60 bold characters, so
    // the plot may reach past a small rect.
    const int rowsHeight = std::max(days * kMinRowLines * m.charHeight, r.Height() - (top - r.top) - below);
    DaysLayout layout;
    // At least one day keeps the divisor of RowTop and CellAt non-zero.
    layout.days = std::max(1, days);
    layout.plot = {r.left + kDateColumns * m.boldCharWidth, top,
                   r.left + width - kRightColumns * m.boldCharWidth, top + rowsHeight};
    return layout;
}

void DrawDays(const CZeltDoc& doc, const DaysSky& sky, Canvas& canvas, const Rect& rect)
{
    const ViewMetrics m = MeasureViewMetrics(canvas);
    const DaysLayout layout = LayoutDays(m, rect, sky.Days());
    DrawViewHeader(canvas, doc, m, rect, TranslateText("DaysView", "Observation Days"));
    DrawTitles(canvas, doc, sky, layout, m, rect);
    // The layers are drawn in this order so that fills go first and outlines, ticks and labels
    // stay on top of them.
    DrawRows(canvas, sky, layout);
    DrawBeyondData(canvas, sky, layout);
    DrawEpoch(canvas, doc, sky, layout);
    DrawWindows(canvas, sky, layout, m);
    DrawHourAxis(canvas, layout, m);
    DrawDayLabels(canvas, doc, sky, layout, m);
    DrawLegend(canvas, doc, sky, layout, m);
}

void DrawDaysView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    DrawDays(doc, DaysSkyOf(doc), canvas, rect);
}

double DaysTimeAtPoint(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point)
{
    // The layout is rebuilt from the criteria's day count and the engine's time zone instead of
    // the stored sky, so a hit test computes no sky.
    const WindowCriteria criteria = ReadWindowCriteria(doc.GetProfile(), doc.Engine().DopType());
    const DaysLayout layout = LayoutDays(MeasureViewMetrics(canvas), rect, criteria.days);
    const auto cell = layout.CellAt(point);
    // Returns kNoTime for a point outside the plot.
    if (!cell)
        return kNoTime;
    // The cell is converted to UTC the same way as DaysSky::MinuteTime.
    return SpanMinuteTime(doc.Engine().TimeZone(), FirstMidnight(doc.Engine()), cell->first, cell->second);
}
