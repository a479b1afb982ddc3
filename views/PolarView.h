#pragma once

#include "views/CPlotMapper.h"
#include "views/Canvas.h"
#include "views/ViewMetrics.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CZeltDoc;
struct CurtainPoint;

// 1024 × cos and 1024 × sin of every tenth of a degree, rounded half up and truncated toward zero.
inline constexpr int kPolarTableSize = 3600;
extern const std::array<std::int32_t, kPolarTableSize> CosTable1024;
extern const std::array<std::int32_t, kPolarTableSize> SinTable1024;

// The world of the sky plot: the zenith at the origin, the horizon at radius 900, north up.
inline constexpr Rect kPolarWorld{-900, 900, 900, -900};

// The world point of a direction in tenths of a degree: distance 900 − elevation from the zenith,
// azimuth clockwise from north. Any azimuth is brought into one turn first.
Point PolarPoint(std::int32_t azTenths, std::int32_t elTenths);

// The closed polygon of an obstruction in world points, its edges sampled every tenth of a degree of
// azimuth so that they follow straight lines in (azimuth, elevation).
std::vector<Point> DensifyEdges(std::span<const CurtainPoint> corners);

struct PolarLayout {
    ViewMetrics metrics;
    Rect plot; // the square the horizon circle is inscribed in
    CPlotMapper mapper;
    Rect view;   // the drawing rectangle
    Rect legend; // the systems' legend right of the circle, level with its foot; empty without one
};

// The plot square in the drawing rectangle `r`; a legend of `legend` size keeps its own room in the
// right margin.
PolarLayout LayoutPolar(const Rect& r, const ViewMetrics& m, Size legend = {});

// The sky plot: the curtain, the grid and axes, the caption block and the tracks. Off the screen
// the panel and the markers of the current time are drawn with it; on the screen they are the
// current-time layer of DrawPolarCursor.
void DrawPolarView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect);
// The panel and the satellite markers at the current time, on the screen only.
void DrawPolarCursor(const CZeltDoc& doc, Canvas& canvas, const Rect& rect);
