#include "views/ScheduleView.h"

#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "views/PlotLayout.h"
#include "views/ScheduleBars.h"
#include "views/SystemSchedule.h"
#include "views/TimeGraph.h"
#include "views/TimeGraphView.h"

SvSet ShownGpsSatellites(const PredictionEngine& engine)
{
    return engine.Available().OfSystem(GnssSystem::Gps).Without(engine.Deselected());
}

void DrawSchedulePlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout)
{
    const PredictionEngine& engine = doc.Engine();
    SampleCounts counts{};
    canvas.SaveState();
    // The schedule's rows are the 32 GPS PRNs.
    const SvSet rows = ShownGpsSatellites(engine);
    for (int sv = rows.First(); sv >= 0; rows.Next(sv)) {
        DrawScheduleBar(canvas, engine, layout.mapper, layout.metrics, sv, layout.mapper.MapY(sv + 1));
        AddCountedSamples(engine, sv, counts);
    }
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
    const int page = SchedulePageOf(sheet.pages, pageSlot) + step;
    if (page < 0 || page >= static_cast<int>(sheet.pages.size()))
        return pageSlot;
    return FirstSatelliteOf(sheet.pages[static_cast<std::size_t>(page)]);
}
