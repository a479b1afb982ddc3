// From nothing to the first painted main window: the document's start-up (the stored or shipped
// almanac, the site, the settings), the window with its Schedule view, and its first paint. The
// Qt application object is made once, outside the measurement, as the process makes it before.
#include "app/CMainFrame.h"
#include "app/CZeltApp.h"
#include "document/MemoryProfile.h"
#include "platform/QtLocaleTexts.h"
#include "platform/QtUi.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

void BM_StartToFirstPaint(benchmark::State& state)
{
    const QTemporaryDir dataFolder;
    QtUi ui;
    const QtLocaleTexts locale;
    const SystemClock clock;
    for (auto _ : state) {
        MemoryProfile profile;
        CZeltApp app(AppServices{profile, ui, locale, clock, dataFolder.path().toStdString()});
        app.InitInstance("");
        benchmark::DoNotOptimize(app.MainFrame().grab());
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
