#pragma once

#include "views/Canvas.h"

#include <array>
#include <string>

class CZeltDoc;
class PredictionEngine;
struct PlotLayout;

// A y axis of evenly spaced ticks: every `step` from `first` to `last`, long and labelled with
// "%d" of y / `labelDivisor` at multiples of `majorMultiple`. Grid lines (when `grid` is set) run
// every `step` from `gridFirst` to `gridLast`, solid at multiples of `gridSolidMultiple` and dotted
// elsewhere.
struct LinearYAxis {
    int first = 0;
    int last = 0;
    int step = 1;
    int majorMultiple = 1;
    int labelDivisor = 1;
    bool grid = false;
    int gridFirst = 0;
    int gridLast = 0;
    int gridSolidMultiple = 1;
};

enum class YAxisScale {
    kLinear,
    kDecades, // 1000 × log10 of the value, labelled by decade (the DOP view)
};

// One line of the y-axis title, bottom-centred in the left margin at world y, `linesBelow`
// text lines lower.
struct AxisTitleLine {
    const char* (*text)(const PredictionEngine& engine) = nullptr; // null: no line
    int worldY = 0;
    int linesBelow = 0;
    Color color;
};

enum class PlotLayoutKind {
    kStandard,
    kSchedule, // a lower top edge and a smaller minimum height
};

// Draws what the view plots, inside the frame that the shared steps have drawn.
using PlotDataDrawer = void (*)(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout);

// What distinguishes one time graph from the others: the world x runs over the sample index 0..120
// in all of them.
struct TimeGraph {
    std::string (*title)(const PredictionEngine& engine) = nullptr;
    int worldTop = 0;
    int worldBottom = 0;
    PlotLayoutKind layout = PlotLayoutKind::kStandard;
    YAxisScale scale = YAxisScale::kLinear;
    LinearYAxis axis; // for the linear scale
    std::array<AxisTitleLine, 2> axisTitles{};
    PlotDataDrawer drawPlotData = nullptr; // null while the view shows no data of its own
    bool systemLegend = false;             // the systems' colours named above the plot, when several
    bool healthLegend = false;             // the grey bars of unhealthy satellites named above it
    // The graph drawn instead once other systems than GPS are shown, where their values need
    // another scale; null where the same graph serves.
    const TimeGraph* otherSystems = nullptr;
};

inline constexpr int kFirstSample = 0;
inline constexpr int kLastSample = 120;

// The six time graphs; the view table says which view shows which.
extern const TimeGraph kScheduleGraph;
extern const TimeGraph kRangeGraph;
extern const TimeGraph kDopplerGraph;
extern const TimeGraph kElevationGraph;
extern const TimeGraph kAzimuthGraph;
extern const TimeGraph kDopGraph;

// The Range graph once other systems are shown: their orbits reach from GLONASS, lower than GPS,
// to the geostationary and inclined geosynchronous satellites of BeiDou, QZSS and NavIC.
extern const TimeGraph kWideRangeGraph;

// The graph of view `viewIndex`; null for the views that are not time graphs.
const TimeGraph* FindTimeGraph(int viewIndex);
