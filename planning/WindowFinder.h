#pragma once

#include "planning/ObservationWindow.h"
#include "planning/SkyEvaluator.h"
#include "planning/WindowCriteria.h"
#include "planning/WindowRuns.h"

#include <vector>

class CZeltDoc;

// Finds the observation windows of a span, one slice at a time so that a caller can keep a window
// responsive, show progress and stop. The prediction's inputs are copied at construction.
class WindowFinder
{
  public:
    // The criteria are applied as ApplicableCriteria gives them.
    WindowFinder(const PredictionEngine& engine, const WindowCriteria& criteria, GpsTime start);

    // Scans up to `instants` more instants; true once the whole span is scanned.
    bool Advance(int instants);
    bool Done() const { return next_ > last_; }
    // Share of the span scanned, 0..1.
    double Progress() const;

    GpsTime Start() const { return start_; }
    GpsTime End() const { return start_ + last_ * step_; }
    const WindowCriteria& Criteria() const { return criteria_; }
    // The windows found so far, in time order.
    const std::vector<ObservationWindow>& Windows() const { return runs_.Windows(); }

  private:
    WindowCriteria criteria_;
    GpsTime start_ = 0;
    double step_ = 0;
    long last_ = 0; // index of the last instant of the span
    long next_ = 0;
    SkyEvaluator sky_;
    WindowRuns runs_;
};

// The windows of `criteria.days` days from `start` (UTC) for the document's site, curtain in use,
// mask, deselection and DOP settings, in one go.
std::vector<ObservationWindow> FindObservationWindows(const CZeltDoc& doc, const WindowCriteria& criteria,
                                                      GpsTime start);
