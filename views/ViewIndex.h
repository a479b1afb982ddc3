#pragma once

// The nine views, by the index a window keeps and the view commands select.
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
};

inline constexpr int kViewIndexCount = 9;
