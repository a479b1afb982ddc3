#include "almanac/SilentImportProgress.h"
#include "base/AngleUnits.h"
#include "document/CZeltDoc.h"
#include "views/Canvas.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include "BenchConstellation.h"
#include "BenchData.h"
#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <numbers>
#include <string>
#include <utility>

namespace
{

// A canvas that paints nothing, so that the figures are the renderer's own work: layout, captions,
// sample cache and visibility. Text cells are those of the view fonts at 96 pixels per inch.
class NullCanvas : public Canvas
{
  public:
    Pen SelectPen(const Pen& pen) override { return std::exchange(pen_, pen); }
    Brush SelectBrush(const Brush& brush) override { return std::exchange(brush_, brush); }
    ViewFontKind SelectFont(ViewFontKind font) override { return std::exchange(font_, font); }
    Color SetTextColor(Color color) override { return std::exchange(textColor_, color); }
    Color SetBkColor(Color color) override { return std::exchange(bkColor_, color); }
    BackgroundMode SetBkMode(BackgroundMode mode) override { return std::exchange(bkMode_, mode); }
    unsigned SetTextAlign(unsigned align) override { return std::exchange(align_, align); }
    Point MoveTo(Point p) override { return std::exchange(position_, p); }
    void LineTo(Point p) override { position_ = p; }
    void Polygon(std::span<const Point>) override {}
    void Ellipse(const Rect&) override {}
    void Arc(const Rect&, Point, Point) override {}
    void Pie(const Rect&, Point, Point) override {}
    void FillRect(const Rect&, const Brush&) override {}
    void TextOut(Point, std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    Size GetTextExtent(std::string_view text) override
    {
        const Size cell = font_ == ViewFontKind::kBold ? Size{212, 423} : Size{159, 344};
        return {static_cast<int>(text.size()) * cell.cx, cell.cy};
    }
    void DrawImage(CanvasImage, const Rect&) override {}
    Size ImageExtent(CanvasImage) const override { return {767, 741}; }
    void SaveState() override {}
    void RestoreState() override {}
    void UseDevicePixels() override {}
    Point LogicalToDevice(Point p) const override { return {p.x * 96 / 2540, p.y * 96 / 2540}; }
    Point DeviceToLogical(Point p) const override { return {p.x * 2540 / 96, p.y * 2540 / 96}; }
    bool IsPrinting() const override { return false; }
    bool IsScreen() const override { return true; }
    Color WindowColor() const override { return Rgb(255, 255, 255); }

  private:
    Pen pen_;
    Brush brush_;
    ViewFontKind font_ = ViewFontKind::kNormal;
    Color textColor_;
    Color bkColor_;
    BackgroundMode bkMode_ = BackgroundMode::kOpaque;
    unsigned align_ = 0;
    Point position_;
};

constexpr double kEpochS = 12 * 3600;
// 1920 x 1080 pixels at 96 pixels per inch, in 0.01 mm.
constexpr Rect kFullHd{0, 0, 50800, 28575};

// The bench constellation over twelve hours from its reference time, the current time an hour in.
struct ScheduleDocument : BenchDocument {
    ScheduleDocument() : BenchDocument(LocalDateTime{2024, 2, 3, 10, 0, 0})
    {
        std::string error;
        doc.CommitAlmanacSet(BenchConstellation(), error);
        doc.OnEpochConfirmed(kBenchStart, kEpochS);
        doc.OnCurrentTimeConfirmed(kBenchStart + 3600);
    }
};

// Every sample computed anew, as after a change of site, epoch or almanac.
void BM_ScheduleColdCache(benchmark::State& state)
{
    ScheduleDocument bench;
    NullCanvas canvas;
    for (auto _ : state) {
        MoveSiteSlightly(bench.doc);
        DrawViewByIndex(kViewSchedule, bench.doc, canvas, kFullHd, -1);
    }
}
BENCHMARK(BM_ScheduleColdCache)->Unit(benchmark::kMicrosecond);

// A repaint with every sample cached, as after a resize or an uncovered window.
void BM_ScheduleWarmCache(benchmark::State& state)
{
    ScheduleDocument bench;
    NullCanvas canvas;
    DrawViewByIndex(kViewSchedule, bench.doc, canvas, kFullHd, -1);
    for (auto _ : state)
        DrawViewByIndex(kViewSchedule, bench.doc, canvas, kFullHd, -1);
}
BENCHMARK(BM_ScheduleWarmCache)->Unit(benchmark::kMicrosecond);

// Every system's records of 2023-01-01 seen from Singapore over the twelve hours from midnight UTC:
// some 130 satellites, forty of them up at once, their rows on several pages.
struct AllSystemsDocument : BenchDocument {
    AllSystemsDocument() : BenchDocument(LocalDateTime{2023, 1, 1, 8, 0, 0})
    {
        SilentImportProgress progress;
        std::string error;
        const std::string file = BenchData("gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
        if (!doc.OnOpenDocument(file, ImportType::Rinex, progress, error) ||
            doc.Engine().Available().Count() < 100)
            StopBenchmarks(file + " did not load: " + error);
        SiteRecord site = doc.Site();
        site.latitude = 1.3 * kRadiansPerDegree;
        site.longitude = 103.8 * kRadiansPerDegree;
        site.altitude = 20;
        doc.OnSiteConfirmed(site);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 0, 0, 0), kEpochS);
    }
};

// A repaint of the Schedule with every system, every sample computed anew.
void BM_ScheduleColdAllSystems(benchmark::State& state)
{
    AllSystemsDocument bench;
    NullCanvas canvas;
    for (auto _ : state) {
        MoveSiteSlightly(bench.doc);
        DrawViewByIndex(kViewSchedule, bench.doc, canvas, kFullHd, -1);
    }
    state.counters["satellites"] = bench.doc.Engine().Available().Count();
}
BENCHMARK(BM_ScheduleColdAllSystems)->Unit(benchmark::kMicrosecond);

// The time cursor alone, drawn over the kept picture whenever the current time moves.
void BM_ScheduleCursor(benchmark::State& state)
{
    ScheduleDocument bench;
    NullCanvas canvas;
    for (auto _ : state)
        DrawCursorByIndex(kViewSchedule, bench.doc, canvas, kFullHd);
}
BENCHMARK(BM_ScheduleCursor)->Unit(benchmark::kMicrosecond);

} // namespace
