/*
 * Turns a stream of skies into windows: each qualifying instant extends the open run, and any
 * other instant closes it.
 */
#include "planning/WindowRuns.h"

#include <algorithm>

void WindowRuns::Add(const InstantSky& sky)
{
    if (Qualifies(sky))
        Extend(sky);
    else
        Close();
    // The index advances for every instant, whether it qualifies or not, so gaps keep the window
    // times right.
    ++next_;
}

bool WindowRuns::Qualifies(const InstantSky& sky) const
{
    return SatellitesShort(sky, criteria_) <= 0 && sky.dop && *sky.dop <= criteria_.maxDop;
}

void WindowRuns::Extend(const InstantSky& sky)
{
    const double dop = *sky.dop;
    if (!inRun_) {
        inRun_ = true;
        run_ = Run{next_, next_, sky.count, dop, dop, sky.usable, sky.beyondData};
        return;
    }
    run_.last = next_;
    run_.minSats = std::min(run_.minSats, sky.count);
    run_.maxDop = std::max(run_.maxDop, dop);
    run_.sumDop += dop;
    run_.usable = run_.usable.Intersection(sky.usable);
    // A single instant whose orbit is carried past its records marks the whole window.
    run_.beyondData = run_.beyondData || sky.beyondData;
}

void WindowRuns::Close()
{
    if (!inRun_)
        return;
    inRun_ = false;
    ObservationWindow w;
    w.start = start_ + static_cast<double>(run_.first) * step_;
    w.end = start_ + static_cast<double>(run_.last) * step_;
    // With a 30 s step and minMinutes 10, a run needs last - first of at least 20 steps, that is
    // 21 instants.
    if (w.DurationS() < criteria_.minMinutes * 60.0)
        return;
    w.minSats = run_.minSats;
    w.maxDop = run_.maxDop;
    w.meanDop = run_.sumDop / static_cast<double>(run_.last - run_.first + 1);
    w.usableThroughout = run_.usable;
    w.beyondData = run_.beyondData;
    windows_.push_back(w);
}
