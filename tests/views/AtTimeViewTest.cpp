/*
 * Checks the page the at-time view draws. Captions stand at the left, with a red warning when the
 * almanac is over 60 days older than the prediction, then the time and DOP lines. Below them come
 * centred column headings and one right-aligned row for each selected, visible satellite, in its
 * PRN's colour. With several systems the rows are grouped under bold headings that count them. A
 * page too short for every row is split into pages that AtTimePageSlot and TurnAtTimePage step
 * through by slot. The text export is checked for the same headings, and SvColor and SvPen for
 * their colour cycle and pen widths.
 */
#include "MultiSystemFixture.h"

#include "base/Printf.h"
#include "document/AtTimeReport.h"
#include "views/AtTimeView.h"
#include "views/PlotStyle.h"
#include "views/SvColors.h"

#include <set>

namespace
{

// x0 = left + cw = 150; columns at x0 + T × bcw / 4 with T = 10, 50, 80, 108, 133.
constexpr int kColumnX[] = {600, 2400, 3750, 5010, 6135};
// Headings back from the columns by 2/3, 7/2, 2, 1 and 1/2 of bcw.
constexpr int kHeadingX[] = {480, 1770, 3390, 4830, 6045};
// The positions in this block follow from cw = 150, ch = 300, bcw = 180 and bch = 360, so the
// first column is 150 + 10 × 180 / 4 = 600 and its heading is 600 − 2/3 × 180 = 480; this line is
// 44 × 300 / 8 = 1650.
constexpr int kTimeLineY = 1650; // 44 ch / 8
// The DOP line is 600 below the time line, at 2250, and 2250 + 2 × 300 = 2850.
constexpr int kHeadingY = 2850;  // two lines of 300 below the DOP line
// 2850 + 360 = 3210, and each later row is 300 lower.
constexpr int kFirstRowY = 3210; // one bch lower

// Keeps the text calls anchored at exactly this y, in the order drawn, which the tests expect to
// follow the columns from left to right.
std::vector<CanvasCall> TextsAtY(const RecordingCanvas& canvas, int y)
{
    std::vector<CanvasCall> found;
    for (const CanvasCall& call : canvas.Texts()) {
        if (call.points[0].y == y)
            found.push_back(call);
    }
    return found;
}

} // namespace

class AtTimeViewTest : public ViewTest
{
  protected:
    RecordingCanvas Draw(CZeltDoc& doc)
    {
        RecordingCanvas canvas;
        // Draws with slot -1 and, like the other views, must leave the canvas settings at their
        // defaults.
        DrawAtTime(doc, canvas, kViewRect, -1);
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        return canvas;
    }
};

TEST_F(AtTimeViewTest, CaptionsStandAtTheLeftInTheirLines)
{
    CZeltDoc& doc = MakeDocument();
    // The default document's almanac is too old, so the red warning line appears at 1260.
    ASSERT_TRUE(doc.AlmanacTooOld());
    const RecordingCanvas canvas = Draw(doc);
    const AtTimeTable table = ComputeAtTime(doc.Engine());
    struct Expected {
        std::string text;
        int y;
        ViewFontKind font;
        Color color;
    };
    // After the bold title at 0 the captions step by 300 from 360, and the time and DOP captions
    // carry seven trailing spaces that the match must include.
    const Expected expected[] = {
        {"Predicted SVs - At Time", 0, ViewFontKind::kBold, kBlack},
        {doc.SiteCaption(), 360, ViewFontKind::kNormal, kBlack},
        {doc.EpochCaption(), 660, ViewFontKind::kNormal, kBlack},
        {doc.OptionsCaption(), 960, ViewFontKind::kNormal, kBlack},
        {"WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION", 1260, ViewFontKind::kNormal, kRed},
        {doc.TimeCaption(doc.Engine().CurrentTime()) + "       ", kTimeLineY, ViewFontKind::kNormal, kBlack},
        {AtTimeDopText(doc.Engine(), table.dop) + "       ", kTimeLineY + 600, ViewFontKind::kNormal, kBlack},
    };
    for (const Expected& e : expected) {
        const CanvasCall* call = canvas.FindText(e.text);
        ASSERT_NE(call, nullptr) << e.text;
        EXPECT_EQ(call->points[0], (Point{150, e.y})) << e.text;
        EXPECT_EQ(call->state.align, kTaLeft | kTaTop) << e.text;
        EXPECT_EQ(call->state.font, e.font) << e.text;
        EXPECT_EQ(call->state.textColor, e.color) << e.text;
        EXPECT_EQ(call->state.bkMode, BackgroundMode::kTransparent) << e.text;
    }
}

TEST_F(AtTimeViewTest, TimeLineKeepsItsPlaceWithoutTheWarning)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1}));
    ASSERT_FALSE(doc.AlmanacTooOld());
    const RecordingCanvas canvas = Draw(doc);
    EXPECT_EQ(canvas.FindText("WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION"), nullptr);
    // Nothing takes the warning's place: the time line stays at 1650 and does not move up.
    EXPECT_EQ(TextsAtY(canvas, 1260).size(), 0u);
    ASSERT_EQ(TextsAtY(canvas, kTimeLineY).size(), 1u);
    EXPECT_EQ(TextsAtY(canvas, kTimeLineY)[0].text, doc.TimeCaption(doc.Engine().CurrentTime()) + "       ");
}

TEST_F(AtTimeViewTest, TableHasCentredHeadingsAndOneRightAlignedRowPerVisibleSatellite)
{
    // Slot 3 is deselected and the mask lets every other satellite through, so slots 0, 1, 2 and 8
    // leave rows for PRNs 1, 2, 3 and 9.
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 8}));
    SvSet deselected;
    deselected.Add(3);
    doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
    SetMaskTenths(doc, kAllVisibleMask);
    const RecordingCanvas canvas = Draw(doc);

    const std::vector<CanvasCall> headings = TextsAtY(canvas, kHeadingY);
    ASSERT_EQ(headings.size(), 5u);
    const std::vector<std::string> headingTexts = AtTimeHeadings();
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(headings[i].text, headingTexts[i]);
        EXPECT_EQ(headings[i].points[0].x, kHeadingX[i]) << headings[i].text;
        EXPECT_EQ(headings[i].state.align, kTaCenter | kTaTop);
    }

    const AtTimeTable table = ComputeAtTime(doc.Engine());
    const int expectedPrns[] = {1, 2, 3, 9};
    ASSERT_EQ(table.rows.size(), 4u);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        EXPECT_EQ(table.rows[r].prn, expectedPrns[r]);
        // Row r lies at 3210 + r × 300, with one cell per column, right-aligned on the column
        // positions.
        const std::vector<CanvasCall> cells = TextsAtY(canvas, kFirstRowY + static_cast<int>(r) * 300);
        ASSERT_EQ(cells.size(), 5u) << "row " << r;
        const std::vector<std::string> cellTexts = AtTimeCells(table.rows[r]);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(cells[i].text, cellTexts[i]);
            EXPECT_EQ(cells[i].points[0].x, kColumnX[i]);
            EXPECT_EQ(cells[i].state.align, kTaRight | kTaTop);
            EXPECT_EQ(cells[i].state.textColor, SvColor(table.rows[r].prn));
        }
    }
    // Only four rows, so nothing is drawn where a fifth would go.
    EXPECT_TRUE(TextsAtY(canvas, kFirstRowY + 4 * 300).empty());
    // Colours repeat every eight PRNs.
    EXPECT_EQ(TextsAtY(canvas, kFirstRowY + 3 * 300)[0].state.textColor, SvColor(1));
    // The second row is PRN 2, drawn in Rgb(0, 0, 128).
    EXPECT_EQ(TextsAtY(canvas, kFirstRowY + 300)[0].state.textColor, Rgb(0, 0, 128));
}

TEST_F(AtTimeViewTest, NoVisibleSatelliteLeavesTheHeadingsAndAZeroDop)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3}));
    // With every satellite masked, the headings still show, no row follows them and GDOP prints as
    // 0.0.
    SetMaskTenths(doc, kNoneVisibleMask);
    const RecordingCanvas canvas = Draw(doc);
    EXPECT_EQ(TextsAtY(canvas, kHeadingY).size(), 5u);
    EXPECT_TRUE(TextsAtY(canvas, kFirstRowY).empty());
    EXPECT_NE(canvas.FindText("GDOP (3D+T) : 0.0       "), nullptr);
}

// With every system, the visible satellites come in groups of one system under a bold heading that
// counts them, on the page and in the text alike; every visible satellite has its row.
TEST_F(MultiSystemTest, AtTimeGroupsTheVisibleSatellitesByTheirSystemAndCountsEachGroup)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    const PredictionEngine& engine = doc.Engine();
    int visible = 0;
    std::array<int, kGnssSystemCount> visibleOf{};
    // Walks the available set with First and Next until sv goes negative, counting each selected
    // satellite that is visible now, both overall and by system.
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        if (!engine.Deselected().Contains(sv) && engine.IsVisibleNow(sv)) {
            ++visible;
            ++visibleOf[static_cast<std::size_t>(CatalogueSystem(sv))];
        }
    }
    ASSERT_GT(visible, 30) << "some forty satellites up at once";

    // Every page of the A4 sheet, each system's heading above its rows (again at a page's top).
    RecordingCanvas measuring;
    // The page count and each page's slot come from a measuring canvas; the pages are then drawn
    // one by one and their texts joined in page order.
    const int pages = AtTimePageCount(doc, measuring, kA4Page);
    std::vector<CanvasCall> texts;
    for (int page = 0; page < pages; ++page) {
        RecordingCanvas canvas;
        DrawAtTime(doc, canvas, kA4Page, AtTimePageSlot(doc, measuring, kA4Page, page));
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        const std::vector<CanvasCall> drawn = canvas.Texts();
        texts.insert(texts.end(), drawn.begin(), drawn.end());
    }
    std::string heading;
    int rows = 0;
    std::set<std::string> headings;
    for (const CanvasCall& text : texts) {
        // A bold text at or below the first row's y is a system heading and stays current for the
        // rows after it; the bold page title at the top lies above 3210.
        if (text.state.font == ViewFontKind::kBold && text.points[0].y >= kFirstRowY) {
            heading = text.text;
            headings.insert(heading);
            continue;
        }
        // A row's first cell: the satellite's RINEX id, right-aligned in the Sv column.
        if (text.points[0].x != kColumnX[0] || text.points[0].y < kFirstRowY)
            continue;
        const std::optional<SatelliteId> sat = ParseRinexId(text.text);
        ASSERT_TRUE(sat) << text.text;
        const GnssSystem system = sat->system;
        // The current heading must name the row's system together with that system's visible
        // count, so a row under the wrong group fails here.
        EXPECT_EQ(heading, std::string(SystemName(system)) + " : " +
                               std::to_string(visibleOf[static_cast<std::size_t>(system)]) + " visible")
            << text.text;
        ++rows;
    }
    // Matching the row count against the earlier count shows that no satellite is missing or
    // added.
    EXPECT_EQ(rows, visible);
    // The set merges the headings repeated at page tops, so it must hold one entry for each system
    // with anything visible.
    EXPECT_EQ(
        static_cast<int>(headings.size()),
        static_cast<int>(std::count_if(visibleOf.begin(), visibleOf.end(), [](int n) { return n > 0; })));

    const std::string text = AtTimeText(doc);
    for (const GnssSystem system : kGnssSystems) {
        const int n = visibleOf[static_cast<std::size_t>(system)];
        if (n > 0) {
            // In the text export each system heading is a line of its own, between CRLF pairs.
            EXPECT_NE(text.find("\r\n" + SystemHeading(system, n) + "\r\n"), std::string::npos)
                << SystemName(system);
        }
    }
    EXPECT_EQ(text.find("With almanac"), std::string::npos) << "the systems' data ages stand in its place";
    EXPECT_NE(text.find(AtTimeOptionsLine(doc)), std::string::npos);
}

// A page too short for every visible satellite pages them: each satellite on exactly one page, every
// row inside the page, each page saying which it is; turning walks the pages and stops at the ends.
TEST_F(MultiSystemTest, AtTimePagesTheRowsThatDoNotFit)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    const int visible = static_cast<int>(ComputeAtTime(doc.Engine()).rows.size());
    // 6000 high leaves room for only a few rows below the 3210 taken by captions and headings, so
    // the report needs more than two pages.
    const Rect shortPage{0, 0, 8000, 6000};
    RecordingCanvas measuring;
    const int pages = AtTimePageCount(doc, measuring, shortPage);
    ASSERT_GT(pages, 2);
    std::multiset<std::string> seen;
    // Starts from page 0's slot and moves with TurnAtTimePage; on each page the slot reached must
    // match what AtTimePageSlot gives for that page number.
    int slot = AtTimePageSlot(doc, measuring, shortPage, 0);
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(slot, AtTimePageSlot(doc, measuring, shortPage, page));
        RecordingCanvas canvas;
        DrawAtTime(doc, canvas, shortPage, slot);
        // Each page names itself as page n of N, counting from 1.
        EXPECT_NE(canvas.FindText(Printf("Page %d of %d (Page Up, Page Down)", page + 1, pages)), nullptr);
        for (const CanvasCall& text : canvas.Texts()) {
            if (text.points[0].x != kColumnX[0] || text.points[0].y < kFirstRowY)
                continue;
            seen.insert(text.text);
            // A row's 300-high line must end at or above the page's bottom edge.
            EXPECT_LE(text.points[0].y + 300, shortPage.bottom) << text.text;
        }
        const int next = TurnAtTimePage(doc, measuring, shortPage, slot, 1);
        // Turning forward keeps the same slot only on the last page.
        EXPECT_EQ(next == slot, page == pages - 1);
        slot = next;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), visible);
    // The multiset keeps duplicates, so a satellite drawn on two pages would make it larger than
    // its set of distinct ids.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size()) << "no satellite twice";
    const int first = AtTimePageSlot(doc, measuring, shortPage, 0);
    // Turning back from the first page stays on it, and asking for a page past the last gives -1.
    EXPECT_EQ(TurnAtTimePage(doc, measuring, shortPage, first, -1), first);
    EXPECT_EQ(AtTimePageSlot(doc, measuring, shortPage, pages), -1);
}

TEST(SvColors, RepeatEveryEightPrnsAndThinTheUnhealthy)
{
    EXPECT_EQ(SvColor(1), Rgb(0, 0, 0));
    EXPECT_EQ(SvColor(4), Rgb(192, 0, 0));
    EXPECT_EQ(SvColor(8), Rgb(0, 0, 255));
    // PRN 9 takes PRN 1's colour and 32 takes 8's, since 32 = 4 × 8.
    EXPECT_EQ(SvColor(9), SvColor(1));
    EXPECT_EQ(SvColor(32), SvColor(8));
    const ViewMetrics m{150, 300, 180, 360};
    EXPECT_EQ(SvPen(3, 0, m), (Pen{PenStyle::kSolid, 45, Rgb(0, 128, 0)}));
    // With 1 as the second argument the pen keeps its colour but its width drops from 45 to 0.
    EXPECT_EQ(SvPen(3, 1, m), (Pen{PenStyle::kSolid, 0, Rgb(0, 128, 0)}));
}
