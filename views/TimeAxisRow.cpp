/*
 * Lays out and draws one row of time labels under a time graph. DrawTimeAxisRow writes the two end
 * labels and then asks HourLabels for the hour labels between them. HourStep picks the smallest
 * step in kHourSteps whose spacing on the plot fits the widest "Nh" label plus a character.
 * WholeHours cuts the epoch at the clock's offset changes and collects the instants where the
 * local clock reads a multiple of that step. Each instant is kept only if its widened box overlaps
 * none already taken, and every label kept gets a tick below the frame and its text.
 */
#include "views/TimeAxisRow.h"

#include "base/Printf.h"
#include "engine/TimeZoneRule.h"
#include "views/PlotLayout.h"
#include "views/PlotStyle.h"
#include "views/TextBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{

constexpr double kSecondsPerHour = 3600;
constexpr int kHoursPerDay = 24;
// Steps that divide the day, so that the labels fall on the same hours every day.
constexpr std::array kHourSteps = {1, 2, 3, 6, 12};
constexpr unsigned kRowAlign = kTaCenter | kTaTop;

// A labelled hour: where it stands and its text.
struct HourLabel {
    int x = 0;
    std::string text;
};

std::string HourText(int hour)
{
    return Printf("%dh", hour);
}

int WidestHourLabel(Canvas& canvas)
{
    int widest = 0;
    for (int hour = 0; hour < kHoursPerDay; ++hour)
        widest = std::max(widest, canvas.GetTextExtent(HourText(hour)).cx);
    return widest;
}

// The first step whose labels stand a character apart; 0 when none does.
int HourStep(Canvas& canvas, const PlotLayout& layout, double duration)
{
    // Pixels per hour. For example, a plot 600 wide over 86400 s gives 25; with the widest label
    // at 30 and a character at 8, `needed` is 38, so step 1 (25) fails and step 2 (50) is chosen.
    const double perHour = layout.plot.Width() * kSecondsPerHour / duration;
    const int needed = WidestHourLabel(canvas) + layout.metrics.charWidth;
    for (const int step : kHourSteps) {
        if (step * perHour >= needed)
            return step;
    }
    return 0;
}

int TimeX(const PlotLayout& layout, GpsTime start, double duration, GpsTime t)
{
    const double share = (t - start) / duration;
    return layout.plot.left + static_cast<int>(std::lround(share * layout.plot.Width()));
}

// The instants in [from, to) at which the clock, running `offset` ahead of UTC, reads a whole
// multiple of `step` hours.
std::vector<GpsTime> WholeHoursWithin(GpsTime from, GpsTime to, double offset, int step)
{
    const double period = step * kSecondsPerHour;
    std::vector<GpsTime> instants;
    // Counts in local time from the first multiple of the period at or after `from`, then
    // subtracts the offset back. For example, with from 5000, offset 3600 and step 3, local 8600
    // rounds up to 10800, which gives the instant 7200. The range is half-open, so an instant at
    // `to` goes to the next stretch and its offset.
    for (double local = std::ceil((from + offset) / period) * period; local - offset < to; local += period)
        instants.push_back(local - offset);
    return instants;
}

// Each stretch of one offset between the epoch's ends, its whole hours in turn.
std::vector<GpsTime> WholeHours(const TimeZoneRule& clock, GpsTime start, double duration, int step)
{
    const GpsTime end = start + duration;
    // The bounds are the start, each offset change, then the end. Each stretch uses the offset in
    // force at its own start, so the hours stay whole on either side of a change.
    std::vector<GpsTime> bounds{start};
    for (const GpsTime change : clock.ChangesWithin(start, end))
        bounds.push_back(change);
    bounds.push_back(end);
    std::vector<GpsTime> instants;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const std::vector<GpsTime> stretch =
            WholeHoursWithin(bounds[i], bounds[i + 1], clock.OffsetAt(bounds[i]), step);
        instants.insert(instants.end(), stretch.begin(), stretch.end());
    }
    return instants;
}

int HourOfDay(const TimeZoneRule& clock, GpsTime t)
{
    // Rounds to the nearest hour, so an instant a hair under a whole hour still reads that hour.
    // The modulo folds a rounding up to 24 back to 0 (86399.9996 s gives 24, then 0).
    const int hour = static_cast<int>(std::lround(SplitTime(clock.ToLocal(t)).timeOfDay / kSecondsPerHour));
    return hour % kHoursPerDay;
}

Rect RowBox(Canvas& canvas, int x, int y, const std::string& text)
{
    return TextBox({x, y}, canvas.GetTextExtent(text), kRowAlign);
}

// The box widened by half a character on either side, so that neighbours keep a character apart.
Rect Spaced(const Rect& box, const ViewMetrics& m)
{
    // Only the width grows, and each box gets half a character on each side, so two spaced hour
    // boxes end up a full character apart.
    return {box.left - m.charWidth / 2, box.top, box.right + m.charWidth / 2, box.bottom};
}

} // namespace

int EndLabelCentre(Canvas& canvas, const PlotLayout& layout, int x, const std::string& text)
{
    const int half = canvas.GetTextExtent(text).cx / 2;
    const int left = layout.view.left + half;
    // Where the plot runs past the view's right edge, the label may reach the plot's edge instead.
    const int right = std::max(layout.view.right, layout.plot.right) - half;
    // The max is applied last, so when a label is wider than the room, it keeps its left edge
    // inside. For example, a text 40 wide with view.left 0 and x 10 is centred at 20.
    return std::max(left, std::min(x, right));
}

namespace
{

std::vector<HourLabel> HourLabels(Canvas& canvas, const PlotLayout& layout, GpsTime start, double duration,
                                  const TimeAxisRow& row)
{
    // The negated test also rejects a duration that is not a number.
    if (row.clock == nullptr || !(duration > 0))
        return {};
    const int step = HourStep(canvas, layout, duration);
    if (step == 0)
        return {};
    const ViewMetrics& m = layout.metrics;
    // The end labels and the title are held unspaced; only the hour boxes are widened before they
    // are tested against them.
    std::vector<Rect> taken = {
        RowBox(canvas, EndLabelCentre(canvas, layout, layout.plot.left, row.first), row.y, row.first),
        RowBox(canvas, EndLabelCentre(canvas, layout, layout.plot.right, row.last), row.y, row.last),
        RowBox(canvas, (layout.plot.left + layout.plot.right) / 2, row.y, row.title),
    };
    std::vector<HourLabel> labels;
    for (const GpsTime t : WholeHours(*row.clock, start, duration, step)) {
        const HourLabel label{TimeX(layout, start, duration, t), HourText(HourOfDay(*row.clock, t))};
        const Rect box = Spaced(RowBox(canvas, label.x, row.y, label.text), m);
        // Labels are chosen greedily in time order, so when two hours collide, the earlier one
        // wins.
        if (std::any_of(taken.begin(), taken.end(), [&](const Rect& other) { return Overlap(box, other); }))
            continue;
        taken.push_back(box);
        labels.push_back(label);
    }
    return labels;
}

} // namespace

void DrawTimeAxisRow(Canvas& canvas, const PlotLayout& layout, GpsTime start, double duration,
                     const TimeAxisRow& row)
{
    canvas.SetTextAlign(kRowAlign);
    canvas.TextOut({EndLabelCentre(canvas, layout, layout.plot.left, row.first), row.y}, row.first);
    canvas.TextOut({EndLabelCentre(canvas, layout, layout.plot.right, row.last), row.y}, row.last);
    // Ticks run down from the frame's bottom; the end labels get none.
    const int mark = TickHalfLength(layout.metrics);
    for (const HourLabel& label : HourLabels(canvas, layout, start, duration, row)) {
        canvas.MoveTo({label.x, layout.plot.bottom});
        canvas.LineTo({label.x, layout.plot.bottom + mark});
        canvas.TextOut({label.x, row.y}, label.text);
    }
}
