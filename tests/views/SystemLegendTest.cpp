#include "GnssDayFixture.h"

#include "views/PlotStyle.h"
#include "views/SvColors.h"
#include "views/SystemLegend.h"
#include "views/TextBox.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr SystemSelection kGpsOnly = {true, false, false, false, false, false};

// Sample, gap and name, in recording cells of 150: 3 + 1/2 + the name's characters.
int EntryWidth(const char* name)
{
    return 3 * 150 + 75 + static_cast<int>(std::string(name).size()) * 150;
}

} // namespace

class SystemLegendTest : public GnssDayTest
{
  protected:
    // The day without NavIC's satellites, which are deselected.
    CZeltDoc& MakeDayWithoutNavic()
    {
        CZeltDoc& doc = MakeGnssDay();
        const SvSet available = doc.Engine().Available();
        doc.OnSvsConfirmed(available, available.OfSystem(GnssSystem::Navic));
        return doc;
    }
};

// The systems with a selected satellite, in the catalogue's order, flowed into rows no wider than
// asked: a row that cannot take the next entry ends, and an entry wider than the row stands alone.
TEST_F(SystemLegendTest, NamesTheSelectedSystemsInRowsNoWiderThanAsked)
{
    const CZeltDoc& doc = MakeDayWithoutNavic();
    RecordingCanvas canvas;
    const SystemLegend legend(canvas, doc.Engine(), CanvasMetrics(), LegendSample::kLine);
    const char* names[] = {"GPS", "GLONASS", "Galileo", "BeiDou", "QZSS"};
    const Point origin{1000, 2000};

    const std::vector<Rect> oneRow = legend.Boxes(origin, 100000);
    ASSERT_EQ(oneRow.size(), std::size(names));
    int x = origin.x;
    for (std::size_t i = 0; i < oneRow.size(); ++i) {
        EXPECT_EQ(oneRow[i], (Rect{x, 2000, x + EntryWidth(names[i]), 2300})) << names[i];
        x += EntryWidth(names[i]) + 2 * 150;
    }

    // GPS and GLONASS take 975 + 300 + 1575; Galileo would pass 3000.
    const std::vector<Rect> rows = legend.Boxes(origin, 3000);
    EXPECT_EQ(rows[1].top, 2000);
    EXPECT_EQ(rows[2], (Rect{1000, 2300, 1000 + EntryWidth("Galileo"), 2600}));
    for (const Rect& box : rows)
        EXPECT_LE(box.right, origin.x + 3000);
    const Size extent = legend.Extent(3000);
    EXPECT_EQ(extent.cy, 3 * 300);
    EXPECT_LE(extent.cx, 3000);

    const std::vector<Rect> column = legend.Boxes(origin, 0);
    for (std::size_t i = 0; i < column.size(); ++i)
        EXPECT_EQ((Point{column[i].left, column[i].top}), (Point{1000, 2000 + static_cast<int>(i) * 300}));
}

// Each entry: a line in the system's colour and a healthy satellite's width, its marker on it
// where asked, and the name in black beside it; nothing at all while GPS alone is shown.
TEST_F(SystemLegendTest, DrawsEachSampleInItsSystemsColour)
{
    CZeltDoc& doc = MakeDayWithoutNavic();
    for (const LegendSample sample : {LegendSample::kLine, LegendSample::kLineAndMarker}) {
        RecordingCanvas canvas;
        const SystemLegend legend(canvas, doc.Engine(), CanvasMetrics(), sample);
        canvas.Clear();
        legend.Draw(canvas, {1000, 2000}, 0);
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        const std::vector<Rect> boxes = legend.Boxes({1000, 2000}, 0);
        const GnssSystem shown[] = {GnssSystem::Gps, GnssSystem::Glonass, GnssSystem::Galileo,
                                    GnssSystem::BeiDou, GnssSystem::Qzss};
        for (std::size_t i = 0; i < std::size(shown); ++i) {
            const CanvasCall* name = canvas.FindText(SystemName(shown[i]));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->state.textColor, kBlack);
            EXPECT_TRUE(
                Within(TextBox(name->points[0], RecordingCanvas::TextExtent(name->text, name->state.font),
                               name->state.align),
                       boxes[i]));
            const Pen pen{PenStyle::kSolid, 360 / 8, SystemColor(shown[i])};
            const std::vector<Segment> lines = canvas.Lines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Segment& s) {
                return s.pen == pen && s.from.y == s.to.y && s.from.x == boxes[i].left;
            })) << SystemName(shown[i]);
        }
        EXPECT_EQ(canvas.FindText("NavIC"), nullptr);
        const bool markers = !canvas.CallsOf(CallKind::kPolygon).empty();
        EXPECT_EQ(markers, sample == LegendSample::kLineAndMarker);
    }

    doc.OnSystemsConfirmed(kGpsOnly);
    RecordingCanvas canvas;
    const SystemLegend gpsAlone(canvas, doc.Engine(), CanvasMetrics(), LegendSample::kLine);
    EXPECT_TRUE(gpsAlone.Empty());
    EXPECT_EQ(gpsAlone.Extent(10000), Size{});
    gpsAlone.Draw(canvas, {0, 0}, 10000);
    EXPECT_TRUE(canvas.Calls().empty());
}

// A curve view with several systems: the legend stands between the caption block and the plot,
// which moves down to leave it room, clear of the cursor's triangle on the screen.
TEST_F(SystemLegendTest, CurveViewsPutTheLegendAboveThePlot)
{
    CZeltDoc& doc = MakeGnssDay();
    RecordingCanvas measuring;
    const SystemLegend legend(measuring, doc.Engine(), CanvasMetrics(), LegendSample::kLine);
    struct Row {
        Rect drawing;
        int cursorRoom;
        int plotTop; // the caption block's 1560, the legend's rows, and below it the larger of half a
                     // line and the cursor's room
    };
    const Row rows[] = {
        {{0, 0, 27700, 19000}, 0, 1560 + 300 + 150},
        {{0, 0, 27700, 19000}, 350, 1560 + 300 + 350},
        {{0, 0, 8000, 6000}, 0, 1560 + 2 * 300 + 150}, // a plot 5480 wide takes three entries a row
    };
    for (const Row& row : rows) {
        const PlotLayout layout =
            LayoutPlot(row.drawing, CanvasMetrics(), *FindTimeGraph(kViewElevation), row.cursorRoom, &legend);
        EXPECT_EQ(layout.plot.top, row.plotTop) << row.drawing.right;
        EXPECT_EQ(layout.legend.left, layout.plot.left);
        EXPECT_LE(layout.legend.right, layout.plot.right);
        EXPECT_EQ(layout.legend.bottom, row.plotTop - std::max(150, row.cursorRoom));
        EXPECT_EQ(layout.legend.top, 1560);
    }

    // Drawn: the names stand in that room, and the frame, drawn first, below it. GPS alone has
    // neither legend nor lower plot.
    const Rect page{0, 0, 27700, 19000};
    RecordingCanvas canvas(CanvasTarget::kPrinter);
    DrawPageByIndex(kViewElevation, doc, canvas, page, 1);
    const PlotLayout layout = LayoutPlot(page, CanvasMetrics(), *FindTimeGraph(kViewElevation), 0, &legend);
    EXPECT_EQ(canvas.Lines().front().from, (Point{layout.plot.left, layout.plot.top}));
    for (const GnssSystem system : kGnssSystems) {
        const CanvasCall* name = canvas.FindText(SystemName(system));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->points[0].y, layout.legend.top) << SystemName(system);
    }
    doc.OnSystemsConfirmed(kGpsOnly);
    RecordingCanvas gpsAlone(CanvasTarget::kPrinter);
    DrawPageByIndex(kViewElevation, doc, gpsAlone, page, 1);
    EXPECT_EQ(gpsAlone.FindText("GPS"), nullptr);
    EXPECT_EQ(gpsAlone.Lines().front().from,
              (Point{layout.plot.left, LayoutOf(kViewElevation, page).plot.top}));
}
