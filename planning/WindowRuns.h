#pragma once

#include "planning/ObservationWindow.h"
#include "planning/SkyEvaluator.h"
#include "planning/WindowCriteria.h"

#include <vector>

// Gathers the skies of a scan, instant after instant, into its observation windows: the maximal
// runs of instants that meet the criteria, kept when they last `minMinutes` or more.
class WindowRuns
{
  public:
    // Instant i of the scan lies at start + i * step.
    WindowRuns(const WindowCriteria& criteria, GpsTime start, double step)
        : criteria_(criteria), start_(start), step_(step)
    {
    }

    // The sky of the next instant.
    void Add(const InstantSky& sky);
    // Closes a window still open: the scan ends with its latest instant.
    void Finish() { Close(); }
    // The windows closed so far, in time order.
    const std::vector<ObservationWindow>& Windows() const { return windows_; }

  private:
    struct Run {
        long first = 0;
        long last = 0;
        int minSats = 0;
        double maxDop = 0;
        double sumDop = 0;
        SvSet usable;
        bool beyondData = false;
    };

    bool Qualifies(const InstantSky& sky) const;
    void Extend(const InstantSky& sky);
    void Close();

    WindowCriteria criteria_;
    GpsTime start_ = 0;
    double step_ = 0;
    long next_ = 0; // index of the next instant
    bool inRun_ = false;
    Run run_;
    std::vector<ObservationWindow> windows_;
};
