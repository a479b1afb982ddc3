/*
 * Scans a span at a fixed step for stretches where enough satellites are usable and the selected
 * DOP stays within the limit, and keeps each long enough stretch as an observation window.
 * CWindowFinder clamps the criteria and asks its SkyEvaluator for up to kSkyChunk consecutive
 * skies at a time. It folds each sky into an open run: a qualifying instant extends the run, any
 * other instant closes it. FindObservationWindows drives the finder in slices, reporting progress
 * and polling a cancel flag between them.
 */
#include "planning/CWindowFinder.h"

#include "document/CZeltDoc.h"

#include <algorithm>
#include <array>

namespace
{

constexpr int kInstantsPerSlice = 1440;

WindowCriteria Clamped(WindowCriteria c)
{
    c.days = std::clamp(c.days, kMinScanDays, kMaxScanDays);
    c.minSats = std::clamp(c.minSats, kMinWindowSats, kMaxWindowSats);
    for (int& m : c.minPerSystem)
        m = std::clamp(m, 0, kMaxWindowSats);
    // A maxDop that fails the >= test, NaN included, becomes kMinWindowDop; any other value is
    // capped at kMaxWindowDop.
    c.maxDop = c.maxDop >= kMinWindowDop ? std::min(c.maxDop, kMaxWindowDop) : kMinWindowDop;
    c.minMinutes = std::clamp(c.minMinutes, 0, kMaxWindowMinutes);
    c.stepSeconds = std::clamp(c.stepSeconds, kMinScanStepS, kMaxScanStepS);
    return c;
}

} // namespace

// last_ is the index of the final instant, so both ends are scanned: 1 day at a 30 s step gives
// last_ = 86400 / 30 = 2880, which is 2881 instants.
CWindowFinder::CWindowFinder(const PredictionEngine& engine, const WindowCriteria& criteria, GpsTime start)
    : criteria_(Clamped(criteria)), start_(start), step_(criteria_.stepSeconds),
      last_(static_cast<long>(criteria_.days * kSecondsPerDay) / criteria_.stepSeconds), sky_(engine)
{
}

double CWindowFinder::Progress() const
{
    // next_ counts the instants already scanned; the min keeps the share at 1 or below.
    return static_cast<double>(std::min(next_, last_ + 1)) / static_cast<double>(last_ + 1);
}

bool CWindowFinder::Qualifies(const InstantSky& sky) const
{
    return SatellitesShort(sky, criteria_) <= 0 && sky.dop && *sky.dop <= criteria_.maxDop;
}

void CWindowFinder::Extend(long instant, const InstantSky& sky)
{
    const double dop = *sky.dop;
    if (!inRun_) {
        inRun_ = true;
        run_ = Run{instant, instant, sky.count, dop, dop, sky.usable};
        return;
    }
    run_.last = instant;
    run_.minSats = std::min(run_.minSats, sky.count);
    run_.maxDop = std::max(run_.maxDop, dop);
    run_.sumDop += dop;
    run_.usable = run_.usable.Intersection(sky.usable);
}

void CWindowFinder::Close()
{
    if (!inRun_)
        return;
    inRun_ = false;
    ObservationWindow w;
    w.start = start_ + run_.first * step_;
    w.end = start_ + run_.last * step_;
    // The duration runs from the first instant to the last, so a one-instant run lasts 0 s and
    // becomes a window only when minMinutes is 0.
    if (w.DurationS() < criteria_.minMinutes * 60.0)
        return;
    w.minSats = run_.minSats;
    w.maxDop = run_.maxDop;
    // The mean is taken over the run's instants: DOPs of 2, 3 and 4 give 9 / 3 = 3.
    w.meanDop = run_.sumDop / static_cast<double>(run_.last - run_.first + 1);
    w.usableThroughout = run_.usable;
    windows_.push_back(w);
}

bool CWindowFinder::Advance(int instants)
{
    std::array<InstantSky, kSkyChunk> skies;
    while (instants > 0 && !Done()) {
        // Each batch is the smallest of a chunk, the instants left to this call and the instants
        // left in the span.
        const auto count = static_cast<int>(std::min<long>({kSkyChunk, instants, last_ + 1 - next_}));
        const std::span<InstantSky> chunk(skies.data(), count);
        sky_.Evaluate(start_ + next_ * step_, step_, chunk);
        for (const InstantSky& sky : chunk) {
            if (Qualifies(sky))
                Extend(next_, sky);
            else
                Close();
            ++next_;
        }
        instants -= count;
    }
    if (Done())
        Close(); // a window still open at the span's end ends with it
    return Done();
}

WindowScanResult FindObservationWindows(const CZeltDoc& doc, const WindowCriteria& criteria, GpsTime start,
                                        const WindowScanControl& control)
{
    CWindowFinder finder(doc.Engine(), criteria, start);
    WindowScanResult result;
    while (!finder.Advance(kInstantsPerSlice)) {
        if (control.progress)
            control.progress(finder.Progress());
        // Cancelling skips the final Close, so a run still open at that point yields no window.
        if (control.cancel != nullptr && control.cancel->load()) {
            result.cancelled = true;
            break;
        }
    }
    if (!result.cancelled && control.progress)
        control.progress(1.0);
    result.windows = finder.Windows();
    return result;
}
