// Painting the Schedule view into a Full HD picture through the Qt canvas, as the window does.

#include "almanac/SilentImportProgress.h"
#include "document/CZeltDoc.h"
#include "planning/WindowCriteriaProfile.h"
#include "platform/QtCanvas.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <QImage>
#include <QPainter>

#include "BenchData.h"
#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <numbers>
#include <string>

namespace
{

constexpr QSize kFullHd(1920, 1080);
constexpr int kScreenDpi = 96;

// What the window paints on: a picture of its client area.
struct Screen {
    Screen() : image(kFullHd, QImage::Format_RGB32) {}

    // The drawing rectangle of the whole picture, on a canvas over `painter`.
    Rect ClientRect(QtCanvas& canvas) const
    {
        const Point corner = canvas.DeviceToLogical({image.width(), image.height()});
        return Rect{0, 0, corner.x, corner.y};
    }

    // The whole view, as a repaint draws it.
    void PaintView(CZeltDoc& doc, int viewIndex = kViewSchedule)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        QtCanvas canvas(painter, CanvasDevice{kScreenDpi, kScreenDpi, CanvasTarget::kScreen});
        DrawViewByIndex(viewIndex, doc, canvas, ClientRect(canvas), -1);
    }

    QImage image;
};

void BM_PaintScheduleColdCache(benchmark::State& state)
{
    SampleAlmanacDocument bench;
    Screen screen;
    for (auto _ : state) {
        MoveSiteSlightly(bench.doc);
        screen.PaintView(bench.doc);
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}
BENCHMARK(BM_PaintScheduleColdCache)->Unit(benchmark::kMillisecond);

void BM_PaintScheduleWarmCache(benchmark::State& state)
{
    SampleAlmanacDocument bench;
    Screen screen;
    screen.PaintView(bench.doc);
    for (auto _ : state) {
        screen.PaintView(bench.doc);
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}
BENCHMARK(BM_PaintScheduleWarmCache)->Unit(benchmark::kMillisecond);

// A move of the current time: the kept picture of the plot copied back whole, the cursor on top.
void BM_PaintScheduleCursor(benchmark::State& state)
{
    SampleAlmanacDocument bench;
    Screen plot;
    plot.PaintView(bench.doc);
    Screen screen;
    for (auto _ : state) {
        QPainter painter(&screen.image);
        painter.drawImage(0, 0, plot.image);
        QtCanvas canvas(painter, CanvasDevice{kScreenDpi, kScreenDpi, CanvasTarget::kScreen});
        DrawCursorByIndex(kViewSchedule, bench.doc, canvas, screen.ClientRect(canvas));
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}
BENCHMARK(BM_PaintScheduleCursor)->Unit(benchmark::kMillisecond);

// The Days view of the kept span, first painted after a change of the prediction (every minute
// evaluated, the windows searched, the rows painted) and then repainted from the kept sky.
template <class Document> void PaintDays(benchmark::State& state, bool first)
{
    Document bench;
    WindowCriteria criteria;
    criteria.days = static_cast<int>(state.range(0));
    WriteWindowCriteria(bench.profile, criteria, kDopGdop);
    Screen screen;
    screen.PaintView(bench.doc, kViewDays);
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            MoveSiteSlightly(bench.doc);
            state.ResumeTiming();
        }
        screen.PaintView(bench.doc, kViewDays);
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}

// Every system of the 2023-01-01 merged navigation file, about 130 satellites, over its day from an
// equatorial Asian site where some 40 are up at once.
struct EverySystemDocument : BenchDocument {
    EverySystemDocument() : BenchDocument(LocalDateTime{2023, 1, 1, 0, 0, 0})
    {
        SilentImportProgress progress;
        std::string error;
        const std::string file = BenchData("gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
        if (!doc.OnOpenDocument(file, ImportType::Rinex, progress, error))
            StopBenchmarks(file + " did not load: " + error);
        SiteRecord site = doc.Site();
        site.latitude = 1.3 * std::numbers::pi / 180;
        site.longitude = 103.8 * std::numbers::pi / 180;
        doc.OnSiteConfirmed(site);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 0, 0, 0), 24 * 3600);
    }
};

void BM_PaintDaysFirst(benchmark::State& state)
{
    PaintDays<SampleAlmanacDocument>(state, true);
}
BENCHMARK(BM_PaintDaysFirst)->Arg(7)->Arg(31)->Unit(benchmark::kMillisecond);

void BM_PaintDaysRepaint(benchmark::State& state)
{
    PaintDays<SampleAlmanacDocument>(state, false);
}
BENCHMARK(BM_PaintDaysRepaint)->Arg(31)->Unit(benchmark::kMillisecond);

void BM_PaintDaysFirstEverySystem(benchmark::State& state)
{
    PaintDays<EverySystemDocument>(state, true);
}
BENCHMARK(BM_PaintDaysFirstEverySystem)->Arg(31)->Unit(benchmark::kMillisecond);

void BM_PaintDaysRepaintEverySystem(benchmark::State& state)
{
    PaintDays<EverySystemDocument>(state, false);
}
BENCHMARK(BM_PaintDaysRepaintEverySystem)->Arg(31)->Unit(benchmark::kMillisecond);

} // namespace
