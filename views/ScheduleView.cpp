/*
 * Entry points of the Schedule view. With GPS alone it is the single-page Schedule time graph.
 * With other systems each call lays out the system sheet again and turns the pageSlot satellite
 * index into a page with SchedulePageOf. Drawing, page count, page names, page turns and the
 * outage tooltip each recompute that layout from their arguments, so they agree while the
 * document, canvas and rect stay the same.
 */
#include "views/ScheduleView.h"

#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "res/Translatable.h"
#include "views/PlotLayout.h"
#include "views/ScheduleBars.h"
#include "views/SystemSchedule.h"
#include "views/TimeGraph.h"
#include "views/TimeGraphView.h"

#include <cmath>
#include <utility>
#include <vector>

SvSet ShownGpsSatellites(const PredictionEngine& engine)
{
    return engine.Available().OfSystem(GnssSystem::Gps).Without(engine.Deselected());
}

void DrawSchedulePlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout)
{
    const PredictionEngine& engine = doc.Engine();
    SampleCounts counts{};
    // The saved state takes back the pens that the bars and the staircase select.
    canvas.SaveState();
    // The schedule's rows are the 32 GPS PRNs.
    const SvSet rows = ShownGpsSatellites(engine);
    for (int sv = rows.First(); sv >= 0; rows.Next(sv)) {
        // The bar of index sv sits at world y sv + 1, on the same axis where the staircase plots
        // its counts.
        DrawScheduleBar(canvas, engine, layout.mapper, layout.metrics, sv, layout.mapper.MapY(sv + 1));
        DrawScheduleOutages(canvas, engine, layout.mapper, layout.metrics, sv, layout.mapper.MapY(sv + 1));
        AddCountedSamples(engine, sv, counts);
    }
    // The staircase comes last, once every row has been counted.
    canvas.SelectPen(CountPen(layout.metrics));
    DrawCountStaircase(canvas, layout.mapper, counts);
    canvas.RestoreState();
}

void DrawScheduleView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot)
{
    if (!ShowsOtherSystems(doc.Engine())) {
        TimeGraphView(kScheduleGraph).DrawView(doc, canvas, rect);
        return;
    }
    const SystemScheduleSheet sheet = LayOutSystemSchedule(doc, canvas, rect);
    // Any pageSlot picks a page, the last when it is past every satellite.
    DrawSystemSchedule(doc, canvas, rect, sheet, SchedulePageOf(sheet.pages, pageSlot));
}

int SchedulePageCount(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    if (!ShowsOtherSystems(doc.Engine()))
        return 1;
    return static_cast<int>(LayOutSystemSchedule(doc, canvas, rect).pages.size());
}

int SchedulePageSlot(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int page)
{
    // -1 when there is only the graph or the page does not exist.
    if (!ShowsOtherSystems(doc.Engine()))
        return -1;
    const SystemScheduleSheet sheet = LayOutSystemSchedule(doc, canvas, rect);
    if (page < 0 || page >= static_cast<int>(sheet.pages.size()))
        return -1;
    return FirstSatelliteOf(sheet.pages[static_cast<std::size_t>(page)]);
}

int TurnSchedulePage(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot, int step)
{
    if (!ShowsOtherSystems(doc.Engine()))
        return pageSlot;
    const SystemScheduleSheet sheet = LayOutSystemSchedule(doc, canvas, rect);
    // E.g. a pageSlot on page 1 with step -1 names page 0 by its first satellite; a step past
    // either end leaves pageSlot unchanged, so turning stops there.
    const int page = SchedulePageOf(sheet.pages, pageSlot) + step;
    if (page < 0 || page >= static_cast<int>(sheet.pages.size()))
        return pageSlot;
    return FirstSatelliteOf(sheet.pages[static_cast<std::size_t>(page)]);
}

namespace
{

// Each bar of the page the view shows, as (satellite, y).
std::vector<std::pair<int, int>> BarsShown(const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                                           int pageSlot, PlotLayout& layout)
{
    std::vector<std::pair<int, int>> bars;
    // Rows are found where drawing places them: at MapY(sv + 1) in the graph, or at RowY of the
    // line's index on the page, where headings take an index but give no bar.
    if (!ShowsOtherSystems(doc.Engine())) {
        layout = TimeGraphView(kScheduleGraph).Layout(doc, canvas, rect);
        const SvSet rows = ShownGpsSatellites(doc.Engine());
        for (int sv = rows.First(); sv >= 0; rows.Next(sv))
            bars.emplace_back(sv, layout.mapper.MapY(sv + 1));
        return bars;
    }
    const SystemScheduleSheet sheet = LayOutSystemSchedule(doc, canvas, rect);
    layout = sheet.layout;
    const std::vector<ScheduleLine>& page =
        sheet.pages[static_cast<std::size_t>(SchedulePageOf(sheet.pages, pageSlot))];
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (!page[i].IsHeading())
            bars.emplace_back(page[i].sv, sheet.RowY(static_cast<int>(i)));
    }
    return bars;
}

} // namespace

std::string ScheduleOutageTip(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, int pageSlot,
                              Point point)
{
    const PredictionEngine& engine = doc.Engine();
    // Without outages no layout is needed.
    if (engine.Outages().Empty())
        return {};
    PlotLayout layout;
    const std::vector<std::pair<int, int>> bars = BarsShown(doc, canvas, rect, pageSlot, layout);
    const int half = OutageHalfHeight(layout.metrics);
    for (const auto& [sv, Y] : bars) {
        // The hit band is the hatch's height, edges included.
        if (point.y < Y - half || point.y > Y + half)
            continue;
        for (const Outage& outage : engine.Outages().Of(sv)) {
            const auto extent = OutageExtentOf(engine, layout.mapper, outage);
            // Uses the same extent as the hatch, both edges included.
            if (!extent || point.x < extent->left || point.x > extent->right)
                continue;
            // E.g. the label, a colon and the notices joined by commas, then on a new line the
            // start and stop in local date and time.
            std::string tip = SatelliteLabel(engine, sv) + ": ";
            for (std::size_t i = 0; i < outage.chain.size(); ++i) {
                if (i > 0)
                    tip += ", ";
                tip += outage.chain[i];
            }
            const auto when = [&doc](GpsTime t) {
                return doc.LocalShortDate(t) + ' ' + doc.LocalTimeOfDay(t);
            };
            tip += '\n';
            tip += when(outage.start);
            tip += " - ";
            tip += std::isinf(outage.stop)
                       ? std::string(TranslateText("ScheduleView", "until further notice"))
                       : when(outage.stop);
            return tip;
        }
    }
    return {};
}
