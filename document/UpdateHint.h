#pragma once

// What changed, as the document tells its views.
enum UpdateHint : int {
    kHintCurrentTimeSet = 0,     // the Current Time dialog set the time: repaint everything
    kHintCurrentTimeStepped = 1, // stepped or clicked: only the time cursor moves
    kHintDopChanged = 2,         // DOP type or mode
    kHintPredictionChanged = 3,  // site, epoch, time zone, satellites, mask, curtain use or defaults
    kHintAlmanacLoaded = 4,      // a new almanac set
};

// A view registered with the document.
class DocumentView
{
  public:
    virtual ~DocumentView() = default;
    virtual void OnUpdate(int hint) = 0;
};
