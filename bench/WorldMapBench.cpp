// Draws the world map of the Site dialog at 600 x 300, the whole world and a close view, at device
// pixel ratios 1 and 2: a repaint over the cached land (the marker or the read-out moved) and a
// redraw of everything (the view changed, here by a pixel of width).
#include "widgets/CWorldCtrl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

namespace
{

constexpr int kWidth = 600;
constexpr int kHeight = 300;
constexpr int kWheelNotch = 120;

// state.range(0): wheel notches zoomed in about Europe; state.range(1): device pixel ratio;
// state.range(2): 1 to redraw the land every time.
void BM_PaintWorldMap(benchmark::State& state)
{
    CWorldCtrl map;
    map.resize(kWidth, kHeight);
    map.ShowSite(47 * 60, 8 * 60);
    map.ShowSiteMarker(true);
    const QPointF europe = map.PixelOf({8, 47});
    QWheelEvent wheel(europe, europe, QPoint(), QPoint(0, static_cast<int>(state.range(0)) * kWheelNotch),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&map, &wheel);

    const auto ratio = static_cast<int>(state.range(1));
    QImage image(map.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const bool redraw = state.range(2) != 0;
    int extra = 0;
    for (auto _ : state) {
        if (redraw) {
            extra = 1 - extra;
            map.resize(kWidth + extra, kHeight);
        }
        QPainter painter(&image);
        map.Paint(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintWorldMap)
    ->ArgNames({"notches", "ratio", "redraw"})
    ->ArgsProduct({{0, 12}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
