/*
 * Scans a span like the older finder, but it applies the criteria through ApplicableCriteria for
 * the engine's shown systems and hands each sky to WindowRuns. FindObservationWindows runs the
 * scan to its end with no progress reporting or cancelling.
 */
#include "planning/WindowFinder.h"

#include "document/CZeltDoc.h"

#include <algorithm>
#include <array>

namespace
{

constexpr int kInstantsPerSlice = 1440;

} // namespace

// runs_ reads criteria_ and step_, which works only because both members are declared, and
// therefore built, before it.
WindowFinder::WindowFinder(const PredictionEngine& engine, const WindowCriteria& criteria, GpsTime start)
    : criteria_(ApplicableCriteria(criteria, engine.Systems())), start_(start), step_(criteria_.stepSeconds),
      last_(static_cast<long>(criteria_.days * kSecondsPerDay) / criteria_.stepSeconds), sky_(engine),
      runs_(criteria_, start, step_)
{
}

double WindowFinder::Progress() const
{
    return static_cast<double>(std::min(next_, last_ + 1)) / static_cast<double>(last_ + 1);
}

bool WindowFinder::Advance(int instants)
{
    std::array<InstantSky, kSkyChunk> skies;
    while (instants > 0 && !Done()) {
        const auto count = static_cast<int>(std::min<long>({kSkyChunk, instants, last_ + 1 - next_}));
        const std::span<InstantSky> chunk(skies.data(), count);
        sky_.Evaluate(start_ + next_ * step_, step_, chunk);
        for (const InstantSky& sky : chunk)
            runs_.Add(sky);
        // WindowRuns keeps its own instant index, which stays equal to next_ because both start at
        // 0 and both advance by one for each sky.
        next_ += count;
        instants -= count;
    }
    if (Done())
        runs_.Finish();
    return Done();
}

std::vector<ObservationWindow> FindObservationWindows(const CZeltDoc& doc, const WindowCriteria& criteria,
                                                      GpsTime start)
{
    WindowFinder finder(doc.Engine(), criteria, start);
    // The empty loop only repeats slices until Advance reports that the span is done.
    while (!finder.Advance(kInstantsPerSlice)) {
    }
    return finder.Windows();
}
