/*
 * Holds the table entries of the time graphs: each one's title and axis-text functions, world y
 * range, tick and grid spacing, axis-title placement, data drawer and legend flags. Titles come
 * from string resources, and axis texts come either from resources or from translations in the
 * "TimeGraph" context. Values are in scaled world units: ranges are in metres labelled in
 * kilometres through labelDivisor 1000, and angles are in tenths of a degree through divisor 10.
 * kRangeGraph points to kWideRangeGraph, the scale used once other systems are shown.
 */
#include "views/TimeGraph.h"

#include "engine/DopResult.h"
#include "engine/PredictionEngine.h"
#include "res/StringTable.h"
#include "res/Translatable.h"
#include "views/AzimuthView.h"
#include "views/DopplerView.h"
#include "views/ElevationView.h"
#include "views/GdopView.h"
#include "views/PlotStyle.h"
#include "views/RangeView.h"
#include "views/ScheduleView.h"

#include <algorithm>
#include <array>

namespace
{

std::string ScheduleTitle(const PredictionEngine&)
{
    return LoadString(kIdsTitleSchedule);
}

std::string RangeTitle(const PredictionEngine&)
{
    return LoadString(kIdsTitleRange);
}

std::string DopplerTitle(const PredictionEngine&)
{
    return LoadString(kIdsTitleDoppler);
}

std::string ElevationTitle(const PredictionEngine&)
{
    return LoadString(kIdsTitleElevation);
}

std::string AzimuthTitle(const PredictionEngine&)
{
    return LoadString(kIdsTitleAzimuth);
}

// The DOP title names the DOP selected and the mode.
std::string DopTitle(const PredictionEngine& engine)
{
    // The order must follow the DopType index, 0 through 4.
    constexpr std::array kTitles = {kIdsTitleGdop, kIdsTitlePdop, kIdsTitleHdop, kIdsTitleVdop,
                                    kIdsTitleTdop};
    // The clamp keeps an out-of-range type inside the array: 7 takes the TDOP title and -1 the
    // GDOP one.
    const auto type =
        static_cast<std::size_t>(std::clamp(engine.DopType(), 0, static_cast<int>(kTitles.size()) - 1));
    // The mode text is appended with no separator added; a DopMode3D of 1 picks 3D, and any other
    // value picks 2D.
    return std::string(LoadString(kTitles[type])) +
           LoadString(engine.DopMode3D() == 1 ? kIdsMode3D : kIdsMode2D);
}

const char* SvAxisText(const PredictionEngine&)
{
    return LoadString(kIdsSv);
}

const char* CountAxisText(const PredictionEngine&)
{
    return TranslateText("TimeGraph", "Count");
}

const char* RangeAxisText(const PredictionEngine&)
{
    return TranslateText("TimeGraph", "Range");
}

const char* KilometresAxisText(const PredictionEngine&)
{
    return TranslateText("TimeGraph", "(kms)");
}

const char* DopplerAxisText(const PredictionEngine&)
{
    return TranslateText("TimeGraph", "Doppler");
}

const char* MetresPerSecondAxisText(const PredictionEngine&)
{
    return TranslateText("TimeGraph", "(m/s)");
}

const char* ElevationAxisText(const PredictionEngine&)
{
    return LoadString(kIdsEvDeg);
}

const char* AzimuthAxisText(const PredictionEngine&)
{
    return LoadString(kIdsAzDeg);
}

const char* DopTypeAxisText(const PredictionEngine& engine)
{
    return DopTypeName(engine.DopType());
}

} // namespace

// One world unit per row from 0 to 32, with a tick every unit and a label every 5. There is no
// grid; the satellite title sits at 27 in navy and the count title at 7 in red.
const TimeGraph kScheduleGraph = {
    .title = ScheduleTitle,
    .worldTop = 32,
    .worldBottom = 0,
    .layout = PlotLayoutKind::kSchedule,
    .axis = {.first = 0, .last = 32, .step = 1, .majorMultiple = 5, .labelDivisor = 1},
    .axisTitles = {{{SvAxisText, 27, 0, kNavy}, {CountAxisText, 7, 0, kRed}}},
    .drawPlotData = DrawSchedulePlotData,
    .healthLegend = true,
};

// Spans 18,000 to 42,000 km, with labels at 18,000, 24,000 and so on, and the grid running 20,000
// to 40,000, solid at 24,000, 30,000 and 36,000. The unit line sits one text line below the title
// at the same world y.
const TimeGraph kWideRangeGraph = {
    .title = RangeTitle,
    .worldTop = 42'000'000,
    .worldBottom = 18'000'000,
    .axis = {.first = 18'000'000,
             .last = 42'000'000,
             .step = 2'000'000,
             .majorMultiple = 6'000'000,
             .labelDivisor = 1000,
             .grid = true,
             .gridFirst = 20'000'000,
             .gridLast = 40'000'000,
             .gridSolidMultiple = 6'000'000},
    .axisTitles = {{{RangeAxisText, 39'000'000, 0, kNavy}, {KilometresAxisText, 39'000'000, 1, kNavy}}},
    .drawPlotData = DrawRangePlotData,
    .systemLegend = true,
};

// Spans 20,000 to 26,000 km, labelled every 2,000, with the grid solid at 22,000 and 24,000.
const TimeGraph kRangeGraph = {
    .title = RangeTitle,
    .worldTop = 26'000'000,
    .worldBottom = 20'000'000,
    .axis = {.first = 20'000'000,
             .last = 26'000'000,
             .step = 1'000'000,
             .majorMultiple = 2'000'000,
             .labelDivisor = 1000,
             .grid = true,
             .gridFirst = 21'000'000,
             .gridLast = 25'000'000,
             .gridSolidMultiple = 2'000'000},
    .axisTitles = {{{RangeAxisText, 25'000'000, 0, kNavy}, {KilometresAxisText, 25'000'000, 1, kNavy}}},
    .drawPlotData = DrawRangePlotData,
    .systemLegend = true,
    .otherSystems = &kWideRangeGraph,
};

// Labels fall at -1000, -500, 0, 500 and 1000 m/s; the grid stops 100 short of each edge.
const TimeGraph kDopplerGraph = {
    .title = DopplerTitle,
    .worldTop = 1000,
    .worldBottom = -1000,
    .axis = {.first = -1000,
             .last = 1000,
             .step = 100,
             .majorMultiple = 500,
             .labelDivisor = 1,
             .grid = true,
             .gridFirst = -900,
             .gridLast = 900,
             .gridSolidMultiple = 500},
    .axisTitles = {{{DopplerAxisText, 720, 0, kNavy}, {MetresPerSecondAxisText, 720, 1, kNavy}}},
    .drawPlotData = DrawDopplerPlotData,
    .systemLegend = true,
};

// World 0 to 900 reads 0 to 90 degrees, labelled at 0, 30, 60 and 90, with the grid solid at 30
// and 60.
const TimeGraph kElevationGraph = {
    .title = ElevationTitle,
    .worldTop = 900,
    .worldBottom = 0,
    .axis = {.first = 0,
             .last = 900,
             .step = 100,
             .majorMultiple = 300,
             .labelDivisor = 10,
             .grid = true,
             .gridFirst = 100,
             .gridLast = 800,
             .gridSolidMultiple = 300},
    .axisTitles = {{{ElevationAxisText, 700, 0, kNavy}}},
    .drawPlotData = DrawElevationPlotData,
    .systemLegend = true,
};

// Labels run every 60 degrees from 0 to 360.
const TimeGraph kAzimuthGraph = {
    .title = AzimuthTitle,
    .worldTop = 3600,
    .worldBottom = 0,
    .axis = {.first = 0,
             .last = 3600,
             .step = 100,
             .majorMultiple = 600,
             .labelDivisor = 10,
             .grid = true,
             .gridFirst = 100,
             .gridLast = 3500,
             .gridSolidMultiple = 600},
    .axisTitles = {{{AzimuthAxisText, 2700, 0, kNavy}}},
    .drawPlotData = DrawAzimuthPlotData,
    .systemLegend = true,
};

// On the decades scale, -1000 to 2000 spans values from 0.1 to 100, and the title at 1300 stands
// near 20. The empty linear axis goes unused, and no legend is drawn.
const TimeGraph kDopGraph = {
    .title = DopTitle,
    .worldTop = 2000,
    .worldBottom = -1000,
    .scale = YAxisScale::kDecades,
    .axis = {},
    .axisTitles = {{{DopTypeAxisText, 1300, 0, kNavy}}},
    .drawPlotData = DrawGdopPlotData,
};
