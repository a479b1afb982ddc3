#pragma once

class Canvas;

// The cells of the digit "0" in the two view fonts, in logical units: the measures of every view
// layout.
struct ViewMetrics {
    int charWidth = 0;
    int charHeight = 0;
    int boldCharWidth = 0;
    int boldCharHeight = 0;
};

// Measures both fonts on `canvas`; the selected font is left as it was.
ViewMetrics MeasureViewMetrics(Canvas& canvas);
