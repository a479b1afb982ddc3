#pragma once

// Number steps shared by the field kinds.

// NaN becomes 0 and an infinity the largest double of its sign, so that every later step is
// defined arithmetic.
double FiniteValue(double x);

// An angle in degrees brought into [0, 360] (360 only when a tiny negative angle rounds up to it).
double ReduceDegrees(double degrees);

// A magnitude cut into whole units (degrees or hours), minutes and seconds, the seconds rounded to
// 1/stepsPerSecond. A rounded 60 s carries into the minutes, 60 min into the whole units.
struct Sexagesimal {
    double whole = 0;
    int minutes = 0;
    int secondSteps = 0; // seconds * stepsPerSecond
};
Sexagesimal SplitSexagesimal(double magnitude, int stepsPerSecond); // magnitude finite, >= 0
