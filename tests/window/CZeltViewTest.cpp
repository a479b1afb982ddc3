/*
 * Tests the CZeltView window: which update hints repaint or rebuild each view's picture, how view
 * commands switch views, how the Almanac page is turned by commands, links and the wheel, how
 * clicks on a time graph set the current time, where the context menu opens, what the clipboard
 * receives, and how many pages are printed. Helpers such as FindAlmanacLink and SchedulePlot lay
 * out the same geometry the renderer uses, on a QtCanvas built from the window's own DPI. This
 * lets the tests click exact pixels without reading the painted picture. Each test builds its
 * document with MakeWindowDocument and waits for paints with LetRepaint from the WindowTest
 * fixture.
 */
#include "../document/MergedNavigation.h"
#include "WindowFixture.h"

#include "document/AlmanacPage.h"
#include "document/AtTimeReport.h"
#include "views/AlmanacView.h"
#include "views/PlotLayout.h"
#include "views/TimeGraph.h"
#include "views/ViewTable.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <array>
#include <memory>
#include <optional>
#include <set>

namespace
{

constexpr int kViewWidthPx = 640;
constexpr int kViewHeightPx = 480;

class ViewTest : public WindowTest
{
  protected:
    // A shown view window on view `index`, painted once.
    std::unique_ptr<CZeltView> ShowView(CZeltDoc& doc, int index)
    {
        // OnInitialUpdate reads doc.nextViewIndex, so the index must be set before that call; the
        // cast narrows to the field's 16-bit type.
        doc.nextViewIndex = static_cast<std::uint16_t>(index);
        auto window = std::make_unique<CZeltView>(doc);
        window->resize(kViewWidthPx, kViewHeightPx);
        // Called before show so that the first paint already shows the chosen view.
        window->OnInitialUpdate();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Lets the first paint finish, so a PaintCounter attached later counts only the paints
        // caused by the test itself.
        LetRepaint();
        return window;
    }
};

// ------------------------------------------------------------------ update hints

struct HintCase {
    int hint;
    // A view in this set must build its picture exactly once for the hint.
    std::set<int> redrawn;    // the static picture is drawn again
    // A view in this set must paint without building its picture; a view in neither set must
    // neither paint nor build.
    std::set<int> cursorOnly; // repainted over the kept picture
};

const std::set<int> kAllViews = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Views 1 to 7, the ones that repaint only their cursor when the time steps.
const std::set<int> kTimeGraphs = {1, 2, 3, 4, 5, 6, 7};

// For example, kHintCurrentTimeStepped rebuilds only the At Time picture and lets the time graphs
// repaint over their kept pictures, while the unknown hint 99 falls back to rebuilding every view.
const HintCase kHintCases[] = {
    {kHintCurrentTimeSet, kAllViews, {}},
    {kHintCurrentTimeStepped, {kViewAtTime}, kTimeGraphs},
    {kHintDopChanged, {kViewAtTime, kViewPolar, kViewGdop}, {}},
    {kHintPredictionChanged, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
    {kHintAlmanacLoaded, kAllViews, {}},
    {99, kAllViews, {}},
};

TEST_F(ViewTest, EachHintRepaintsExactlyTheViewsItConcerns)
{
    CZeltDoc& doc = MakeWindowDocument();
    std::vector<std::unique_ptr<CZeltView>> windows;
    for (int index : kAllViews)
        windows.push_back(ShowView(doc, index));

    for (const HintCase& c : kHintCases) {
        // Fresh counters and build counts for each case, so paints left over from the previous
        // hint are not counted against this one.
        std::vector<std::unique_ptr<PaintCounter>> counters;
        std::vector<int> buildsBefore;
        for (const auto& window : windows) {
            counters.push_back(std::make_unique<PaintCounter>(*window));
            buildsBefore.push_back(window->PictureBuilds());
        }
        doc.UpdateAllViews(c.hint);
        LetRepaint();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const int index = windows[i]->viewIndex;
            const bool redrawn = c.redrawn.contains(index);
            const bool repainted = redrawn || c.cursorOnly.contains(index);
            EXPECT_EQ(counters[i]->paints > 0, repainted) << "hint " << c.hint << ", view " << index;
            // Compares the change in PictureBuilds, not its total, because the initial show has
            // already built each picture once.
            EXPECT_EQ(windows[i]->PictureBuilds() - buildsBefore[i], redrawn ? 1 : 0)
                << "hint " << c.hint << ", view " << index;
        }
    }
}

TEST_F(ViewTest, SelectingAViewRedrawsOnlyWhenItChanges)
{
    CZeltDoc& doc = MakeWindowDocument();
    const auto window = ShowView(doc, kViewSchedule);
    const PaintCounter counter(*window);
    const int builds = window->PictureBuilds();

    // Choosing the view that is already shown is handled (returns true) but neither paints nor
    // rebuilds.
    EXPECT_TRUE(window->OnCommand(kIdViewSchedule));
    LetRepaint();
    EXPECT_EQ(counter.paints, 0);
    // Only the third CommandState member follows the shown view, as the Polar switch below shows.
    EXPECT_EQ(window->StateOf(kIdViewSchedule), (CommandState{true, false, true}));

    EXPECT_TRUE(window->OnCommand(kIdViewPolar));
    LetRepaint();
    EXPECT_EQ(window->viewIndex, kViewPolar);
    EXPECT_EQ(window->PictureBuilds(), builds + 1);
    EXPECT_EQ(window->StateOf(kIdViewSchedule), (CommandState{true, false, false}));
    EXPECT_EQ(window->StateOf(kIdViewPolar), (CommandState{true, false, true}));
    // nullopt means this window reports no state for kIdIncTime.
    EXPECT_EQ(window->StateOf(kIdIncTime), std::nullopt);
}

TEST_F(ViewTest, InitialUpdateTakesTheNextViewIndexAndPassesItOn)
{
    CZeltDoc& doc = MakeWindowDocument();
    doc.nextViewIndex = kViewAlmanac;
    CZeltView window(doc);
    window.OnInitialUpdate();
    EXPECT_EQ(window.viewIndex, kViewAlmanac);
    // OnInitialUpdate also advances the document's index, here from Almanac to Days, so the next
    // window opens on another view.
    EXPECT_EQ(doc.nextViewIndex, kViewDays);
    EXPECT_EQ(window.almanacSlot, doc.Engine().Available().First());
}

TEST_F(ViewTest, ANewAlmanacShowsTheFirstAvailableSatellite)
{
    CZeltDoc& doc = MakeWindowDocument();
    const auto window = ShowView(doc, kViewAlmanac);
    // Moves the slot away from the first one, so the reset to the first slot on kHintAlmanacLoaded
    // can be seen.
    window->almanacSlot = doc.Engine().Available().Last();
    doc.UpdateAllViews(kHintAlmanacLoaded);
    EXPECT_EQ(window->almanacSlot, doc.Engine().Available().First());
}

TEST_F(ViewTest, PagingWalksTheAvailableSatellitesInTheAlmanacViewOnly)
{
    CZeltDoc& doc = MakeWindowDocument();
    const SvSet& available = doc.Engine().Available();
    ASSERT_GE(available.Count(), 2);
    const auto window = ShowView(doc, kViewAlmanac);
    const int first = available.First();
    int second = first;
    // Next advances `second` in place to the available slot after `first`.
    available.Next(second);

    window->OnCommand(kIdPageUp);
    EXPECT_EQ(window->almanacSlot, first) << "no page before the first";
    window->OnCommand(kIdPageDown);
    EXPECT_EQ(window->almanacSlot, second);
    window->almanacSlot = available.Last();
    window->OnCommand(kIdPageDown);
    EXPECT_EQ(window->almanacSlot, available.Last()) << "no page after the last";
    window->OnCommand(kIdPageUp);
    // Only "before the last" is checked, since the slot that precedes the last is not worked out
    // here.
    EXPECT_LT(window->almanacSlot, available.Last());

    window->almanacSlot = first;
    // After this switch, paging commands must leave almanacSlot unchanged.
    window->OnCommand(kIdViewSchedule);
    window->OnCommand(kIdPageDown);
    EXPECT_EQ(window->almanacSlot, first) << "paging belongs to the Almanac view";
}

// ------------------------------------------------------------------ clicks

// A point on the Almanac page's link `link` in the window's pixels, found by the page's own hit
// test; none when the page shows no such link.
std::optional<QPoint> FindAlmanacLink(const CZeltView& window, int link)
{
    // The 1x1 image only supplies a painter for the canvas; nothing is drawn, and only the
    // canvas's unit conversions and the page's hit test are used.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter, CanvasDevice{window.logicalDpiX(), window.logicalDpiY(), CanvasTarget::kScreen,
                                          Rgb(255, 255, 255), window.logicalDpiX()});
    // Converts the window size to logical units, so the rect matches the one the paint code passes
    // to the page.
    const Point corner = canvas.DeviceToLogical({window.width(), window.height()});
    const Rect rect{0, 0, corner.x, corner.y};
    constexpr int kStepPx = 4; // finer than a line of text
    // Scans row by row on a 4-pixel grid, so the point returned is the topmost and then leftmost
    // hit; at 640x480 that is at most 19200 hit tests.
    for (int y = 0; y < window.height(); y += kStepPx) {
        for (int x = 0; x < window.width(); x += kStepPx) {
            if (AlmanacPageHit(canvas, rect, canvas.DeviceToLogical({x, y})) == link)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

TEST_F(ViewTest, TheAlmanacPageLinksTurnThePagesWhileThereIsAPageToTurnTo)
{
    CZeltDoc& doc = MakeWindowDocument();
    const SvSet& available = doc.Engine().Available();
    const auto window = ShowView(doc, kViewAlmanac);
    const std::optional<QPoint> down = FindAlmanacLink(*window, kIdPageDown);
    const std::optional<QPoint> up = FindAlmanacLink(*window, kIdPageUp);
    // Both links must be laid out even on the first page; only their behaviour depends on whether
    // there is a page to turn to.
    ASSERT_TRUE(down && up);

    QTest::mouseMove(window.get(), *up);
    // On the first page the up link has no page before it, so the cursor does not turn into a hand
    // and a click leaves the slot unchanged.
    EXPECT_NE(window->cursor().shape(), Qt::PointingHandCursor) << "no page before the first";
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, *up);
    EXPECT_EQ(window->almanacSlot, available.First());

    QTest::mouseMove(window.get(), *down);
    EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, *down);
    int second = available.First();
    available.Next(second);
    EXPECT_EQ(window->almanacSlot, second);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, *up);
    EXPECT_EQ(window->almanacSlot, available.First());
    // Page turns must add no hint to view.hints.
    EXPECT_TRUE(view.hints.empty()) << "turning pages changes nothing in the document";
}

// The wheel turns pages a notch at a time; touchpad steps add up to a notch; views without pages
// ignore it.
TEST_F(ViewTest, TheWheelTurnsThePagesOfThePagedViews)
{
    CZeltDoc& doc = MakeWindowDocument();
    const SvSet& available = doc.Engine().Available();
    const auto window = ShowView(doc, kViewAlmanac);
    // `eighths` is the vertical angle delta in eighths of a degree; 120 is one wheel notch, and a
    // negative value turns to the next page.
    const auto turn = [&](int eighths) {
        const QPointF at(window->width() / 2.0, window->height() / 2.0);
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.get(), &wheel);
    };
    int second = available.First();
    available.Next(second);
    turn(-120);
    EXPECT_EQ(window->almanacSlot, second);
    // Two half notches of 60 add up to 120 and turn one page back, so partial deltas are carried
    // between events.
    turn(60);
    EXPECT_EQ(window->almanacSlot, second) << "half a notch turns nothing yet";
    turn(60);
    EXPECT_EQ(window->almanacSlot, available.First());
    turn(120);
    EXPECT_EQ(window->almanacSlot, available.First()) << "no page before the first";

    // Polar has no pages, so the wheel event below must leave almanacSlot unchanged.
    window->OnCommand(kIdViewPolar);
    const int slot = window->almanacSlot;
    turn(-120);
    EXPECT_EQ(window->almanacSlot, slot);
}

// The Schedule plot's frame in the window's pixels, laid out as the renderer lays it out.
struct PlotPixels {
    Point topLeft;
    Point bottomRight;
};

// Rebuilds the Schedule's plot layout with the same LayoutPlot call and metrics as the renderer,
// then converts its corners back to window pixels.
PlotPixels SchedulePlot(const CZeltView& window)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter, CanvasDevice{window.logicalDpiX(), window.logicalDpiY(), CanvasTarget::kScreen,
                                          Rgb(255, 255, 255), window.logicalDpiX()});
    const Point corner = canvas.DeviceToLogical({window.width(), window.height()});
    const PlotLayout layout =
        LayoutPlot(Rect{0, 0, corner.x, corner.y}, MeasureViewMetrics(canvas), *FindTimeGraph(kViewSchedule));
    return PlotPixels{canvas.LogicalToDevice({layout.plot.left, layout.plot.top}),
                      canvas.LogicalToDevice({layout.plot.right, layout.plot.bottom})};
}

struct ClickCase {
    const char* where;
    QPoint (*point)(const PlotPixels& plot);
    // Index of the time step, counted from kEpochStart, that the current time should move to.
    std::optional<int> sample; // the sample the current time moves to; none: nothing happens
};

// The expected samples 0, 60 and 120 at the left edge, middle and right edge show that the plot
// maps x linearly onto samples 0 to 120. The header and left-margin points take half the plot's
// top or left offset, which lies outside the plot.
const ClickCase kClickCases[] = {
    {"left edge",
     [](const PlotPixels& p) { return QPoint(p.topLeft.x + 1, (p.topLeft.y + p.bottomRight.y) / 2); }, 0},
    {"middle",
     [](const PlotPixels& p) {
         return QPoint((p.topLeft.x + p.bottomRight.x) / 2, (p.topLeft.y + p.bottomRight.y) / 2);
     },
     60},
    {"right edge",
     [](const PlotPixels& p) { return QPoint(p.bottomRight.x - 2, (p.topLeft.y + p.bottomRight.y) / 2); },
     120},
    {"header",
     [](const PlotPixels& p) { return QPoint((p.topLeft.x + p.bottomRight.x) / 2, p.topLeft.y / 2); },
     std::nullopt},
    {"left margin",
     [](const PlotPixels& p) { return QPoint(p.topLeft.x / 2, (p.topLeft.y + p.bottomRight.y) / 2); },
     std::nullopt},
};

TEST_F(ViewTest, AClickInTheScheduleSetsTheCurrentTimeToTheSampleUnderIt)
{
    CZeltDoc& doc = MakeWindowDocument();
    const auto window = ShowView(doc, kViewSchedule);
    const PlotPixels plot = SchedulePlot(*window);
    for (const ClickCase& c : kClickCases) {
        // Resets the time before each case to a value that falls between samples, a quarter epoch
        // plus one second. A click on any sample then changes it, and PreviousTime can be checked
        // against `before`.
        doc.OnCurrentTimeConfirmed(kEpochStart + kEpochS / 4 + 1);
        const double before = doc.Engine().CurrentTime();
        view.hints.clear();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, c.point(plot));
        if (c.sample) {
            // The new time is kEpochStart plus the sample index times the engine's time step; for
            // example, with a 60 s step, sample 60 is 3600 s after the start.
            EXPECT_DOUBLE_EQ(doc.Engine().CurrentTime(), kEpochStart + *c.sample * doc.Engine().TimeStep())
                << c.where;
            EXPECT_DOUBLE_EQ(doc.Engine().PreviousTime(), before) << c.where;
            // Exactly one hint is sent, and it is the lighter stepped hint rather than
            // kHintCurrentTimeSet.
            EXPECT_EQ(view.hints, std::vector<int>{kHintCurrentTimeStepped}) << c.where;
        } else {
            EXPECT_DOUBLE_EQ(doc.Engine().CurrentTime(), before) << c.where;
            EXPECT_TRUE(view.hints.empty()) << c.where;
        }
    }
}

TEST_F(ViewTest, ADoubleClickSetsTheTimeAsAClickDoes)
{
    CZeltDoc& doc = MakeWindowDocument();
    const auto window = ShowView(doc, kViewElevation);
    const QPoint middle(window->width() / 2, window->height() / 2);
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, middle);
    EXPECT_NE(doc.Engine().CurrentTime(), kEpochStart);
    EXPECT_FALSE(view.hints.empty());
    // A double click may send more than one hint, but each must be the stepped one.
    for (int hint : view.hints)
        EXPECT_EQ(hint, kHintCurrentTimeStepped);
}

TEST_F(ViewTest, ClicksInTheAtTimeAndPolarViewsChangeNothing)
{
    CZeltDoc& doc = MakeWindowDocument();
    // Both windows share one document, so the time must still be kEpochStart after each window is
    // clicked.
    for (int index : {kViewAtTime, kViewPolar}) {
        const auto window = ShowView(doc, index);
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          QPoint(window->width() / 2, window->height() / 2));
        EXPECT_DOUBLE_EQ(doc.Engine().CurrentTime(), kEpochStart) << index;
        EXPECT_TRUE(view.hints.empty()) << index;
    }
}

// ------------------------------------------------------------------ context menu

TEST_F(ViewTest, ARightClickAndShiftF10OpenTheViewMenu)
{
    CZeltDoc& doc = MakeWindowDocument();
    const auto window = ShowView(doc, kViewSchedule);
    QMenu menu;
    window->SetContextMenu(&menu);
    int activations = 0;
    QObject::connect(window.get(), &CZeltView::Activated, [&](CZeltView* active) {
        EXPECT_EQ(active, window.get());
        ++activations;
    });

    // The pane asked for becomes the one that the menu's commands go to.
    const QPoint at(200, 150);
    // A mouse-reason event opens the menu at the given point mapped to global coordinates.
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, at, window->mapToGlobal(at));
    QCoreApplication::sendEvent(window.get(), &byMouse);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), window->mapToGlobal(at));
    // The Activated signal makes this window the target of the menu's commands.
    EXPECT_GT(activations, 0);
    menu.hide();

    activations = 0;
    // From the keyboard the event has no mouse point, so the menu opens at (5, 5) in window
    // coordinates.
    QTest::keyClick(window.get(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), window->mapToGlobal(QPoint(5, 5))) << "from the keyboard, at the top-left corner";
    EXPECT_GT(activations, 0);
    menu.hide();
}

// ------------------------------------------------------------------ clipboard

TEST_F(ViewTest, GraphsAreCopiedAsA160MillimetreSvgAndAnImage)
{
    CZeltDoc& doc = MakeWindowDocument();
    for (int index : {kViewSchedule, kViewPolar, kViewGdop}) {
        const auto window = ShowView(doc, index);
        // Graph views give both an SVG sized 160 mm square and a square raster image, but no text.
        const std::unique_ptr<QMimeData> data = window->MakeCopyData();
        const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
        EXPECT_TRUE(svg.contains("<svg")) << index;
        EXPECT_TRUE(svg.contains("width=\"160mm\"")) << index;
        EXPECT_TRUE(svg.contains("height=\"160mm\"")) << index;
        ASSERT_TRUE(data->hasImage()) << index;
        const auto image = qvariant_cast<QImage>(data->imageData());
        EXPECT_FALSE(image.isNull()) << index;
        EXPECT_EQ(image.width(), image.height()) << index;
        EXPECT_FALSE(data->hasText()) << index;
    }
}

// Returns false on any bare LF, including one at index 0, and also when there is no CRLF at all:
// "a\r\nb" passes, while "a\nb" and single-line "ab" fail.
bool HasOnlyCrLfLineEnds(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') && (i == 0 || text[i - 1] != QLatin1Char('\r')))
            return false;
    }
    return text.contains(QStringLiteral("\r\n"));
}

// The Schedule of every system runs to several pages: a copy shows the page of the screen's rows.
TEST_F(ViewTest, TheScheduleIsCopiedAtThePageOnTheScreen)
{
    CZeltDoc& doc = MakeWindowDocument();
    // Merged navigation over a 24-hour epoch gives the Schedule enough rows to run to several
    // pages.
    ImportMergedNavigation(doc);
    doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 0, 0, 0), 24 * 3600);
    const auto window = ShowView(doc, kViewSchedule);
    // Builds the copy afresh on each call, so each result reflects the page shown at that moment.
    const auto copied = [&] { return qvariant_cast<QImage>(window->MakeCopyData()->imageData()); };
    const QImage first = copied();
    // The copy lays its rows out on its own square: the screen's last page is on a later one.
    constexpr int kPages = 10;
    for (int i = 0; i < kPages; ++i)
        window->OnCommand(kIdPageDown);
    // Ten pages down is far enough for the copy's own layout to reach a different page of rows.
    EXPECT_NE(copied(), first);
    for (int i = 0; i < kPages; ++i)
        window->OnCommand(kIdPageUp);
    // Paging back restores an identical image, so the copy depends only on the page shown.
    EXPECT_EQ(copied(), first);
}

TEST_F(ViewTest, AtTimeAndAlmanacAreCopiedAsCrLfText)
{
    CZeltDoc& doc = MakeWindowDocument();
    const auto atTime = ShowView(doc, kViewAtTime);
    // The At Time view is copied through the command, so the text is read back from the system
    // clipboard.
    atTime->OnCommand(kIdEditCopy);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().toStdString(), AtTimeText(doc));
    EXPECT_TRUE(HasOnlyCrLfLineEnds(copied->text()));
    EXPECT_FALSE(copied->hasFormat(QStringLiteral("image/svg+xml")));

    const auto almanac = ShowView(doc, kViewAlmanac);
    almanac->OnCommand(kIdPageDown);
    const std::unique_ptr<QMimeData> data = almanac->MakeCopyData();
    // The Almanac copy is the text of the slot on screen after one page down, not the first slot.
    EXPECT_EQ(data->text().toStdString(), AlmanacPageText(doc, almanac->almanacSlot));
    EXPECT_TRUE(HasOnlyCrLfLineEnds(data->text()));
}

// ------------------------------------------------------------------ printing

TEST(AlmanacPrintGrid, FitsColumnsAndRowsWithTheirGapsAndCountsPages)
{
    const Rect paper{0, 0, 27700, 19000};
    const AlmanacPrintGrid grid = MakeAlmanacPrintGrid(paper, Size{8000, 7000});
    EXPECT_EQ(grid.columns, 2); // 26700 / 9000
    EXPECT_EQ(grid.rows, 2);    // 18500 / 7500
    EXPECT_EQ(grid.PageCount(0), 1);
    EXPECT_EQ(grid.PageCount(4), 1);
    EXPECT_EQ(grid.PageCount(5), 2);
    // The last cell starts after one column and one row plus their gaps and reaches the paper's
    // right and bottom edges.
    EXPECT_EQ(grid.CellRect(paper, 1, 1), (Rect{9000, 7500, 27700, 19000}));

    const AlmanacPrintGrid tooSmall = MakeAlmanacPrintGrid(Rect{0, 0, 5000, 3000}, Size{8000, 7000});
    // Paper smaller than one cell still takes one record per page, so 31 records need 31 pages.
    EXPECT_EQ(tooSmall.RecordsPerPage(), 1);
    EXPECT_EQ(tooSmall.PageCount(31), 31);
}

// Counts page objects in the written PDF by their "/Type /Page" entries, skipping the "/Type
// /Pages" tree nodes that share that prefix; returns -1 if the file cannot be opened.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
        if (pdf.mid(at, 12) != "/Type /Pages")
            ++pages;
    }
    return pages;
}

TEST_F(ViewTest, TheAlmanacViewPrintsEveryAvailableSatelliteOnAsManyPagesAsNeeded)
{
    CZeltDoc& doc = MakeWindowDocument();
    const QTemporaryDir folder;
    // A high-resolution landscape PDF printer writes to a temporary folder that is removed when
    // the test ends.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(folder.filePath(QStringLiteral("almanac.pdf")));

    const auto window = ShowView(doc, kViewAlmanac);
    const int pages = window->PageCount(printer);
    EXPECT_GE(pages, 2) << "31 satellites do not fit on one landscape page";
    // Prints pages 1 to `pages`; the PDF must then hold exactly the number of pages that PageCount
    // reported.
    window->PrintPages(printer, 1, pages);
    EXPECT_EQ(PdfPageCount(printer.outputFileName()), pages);

    window->OnCommand(kIdViewSchedule);
    // The Schedule view reports a single page for the same printer.
    EXPECT_EQ(window->PageCount(printer), 1);
}

} // namespace
