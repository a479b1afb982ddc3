#pragma once

#include "engine/GpsTime.h"
#include "engine/SvSet.h"

// A maximal run of scanned instants that all meet the criteria, from the first of them to the last.
struct ObservationWindow {
    GpsTime start = 0; // UTC
    GpsTime end = 0;   // UTC, the last qualifying instant
    int minSats = 0;   // fewest usable satellites at any instant of the window
    double maxDop = 0; // selected DOP
    double meanDop = 0;
    SvSet usableThroughout; // satellites usable at every instant of the window
    // At some instant a usable satellite's orbit is carried past its records (InstantSky::beyondData).
    bool beyondData = false;

    double DurationS() const { return end - start; }
};
