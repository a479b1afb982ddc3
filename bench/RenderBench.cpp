// Painting the Schedule view into a Full HD picture through the Qt canvas, as the window does.

#include "document/CZeltDoc.h"
#include "planning/WindowCriteriaProfile.h"
#include "platform/QtCanvas.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "BenchServices.h"

#include <benchmark/benchmark.h>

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

// The Days view over the kept span: every minute evaluated, the windows searched, the rows painted.
void BM_PaintDays(benchmark::State& state)
{
    SampleAlmanacDocument bench;
    WindowCriteria criteria;
    criteria.days = static_cast<int>(state.range(0));
    WriteWindowCriteria(bench.profile, criteria);
    Screen screen;
    for (auto _ : state) {
        screen.PaintView(bench.doc, kViewDays);
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}
BENCHMARK(BM_PaintDays)->Arg(7)->Arg(31)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts need a QGuiApplication; the offscreen platform needs no display.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
