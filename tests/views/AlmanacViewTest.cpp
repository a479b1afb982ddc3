/*
 * Checks the almanac page's layout on a grid of 150 × 300 cells. The title and date stand at the
 * left, then one label and one right-aligned value for each almanac line. The Page Up and Page
 * Down links sit on the nineteenth text line and turn grey where there is no page before or after.
 * Each drawing goes through the fixture's Draw, which also checks that the canvas settings end as
 * they began. The hit test and the page extent are checked against the same link boxes, and
 * printer and picture targets leave the links out.
 */
#include "ViewFixture.h"

#include "document/AlmanacPage.h"
#include "views/AlmanacView.h"
#include "views/PlotStyle.h"

namespace
{

// With cells of 150 x 300: values end at 200 × 150 / 4; the links' line is 19 lines down and the
// centre between them (0 + 7500 + 150) / 2.
constexpr int kValueEdge = 7500;
// 19 lines of 300 below the top give 5700, and the links' underlines run one line lower, at 6000.
constexpr int kLinkY = 5700;
constexpr int kPageUpRight = 3675;  // centre - cw
constexpr int kPageDownLeft = 3975; // centre + cw
// "Page Up" is seven characters and "Page Down" nine, each one cell of 150 wide, so the boxes are
// 1050 and 1350 wide.
constexpr int kPageUpWidth = 7 * 150;
constexpr int kPageDownWidth = 9 * 150;
// Links that have a page to go to are drawn in this green, and the others in light grey.
constexpr Color kGreen = Rgb(0, 128, 0);

} // namespace

class AlmanacViewTest : public ViewTest
{
  protected:
    // Draws the page for one satellite slot on a recording canvas that stands for the given
    // target.
    RecordingCanvas Draw(CZeltDoc& doc, int slot, CanvasTarget target = CanvasTarget::kScreen)
    {
        RecordingCanvas canvas(target);
        DrawAlmanacPage(doc, canvas, kViewRect, slot);
        // Comparing with a default CanvasState catches any font, colour or alignment the drawing
        // set and did not put back.
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        return canvas;
    }
};

TEST_F(AlmanacViewTest, PageListsLabelsAtTheLeftAndValuesRightAligned)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({2, 6, 9}));
    const RecordingCanvas canvas = Draw(doc, 6);
    // The page model, built apart from the drawing, supplies the expected label and value strings.
    const AlmanacPage page = MakeAlmanacPage(doc, 6);
    ASSERT_EQ(page.lines.size(), 14u);

    const CanvasCall* title = canvas.FindText("Prediction - Almanac ( 2 / 3 )");
    ASSERT_NE(title, nullptr);
    // One cell in from the left at the top, and the date two lines of 300 lower, at 600.
    EXPECT_EQ(title->points[0], (Point{150, 0}));
    EXPECT_EQ(title->state.font, ViewFontKind::kBold);
    const CanvasCall* date = canvas.FindText(page.dateLine);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->points[0], (Point{150, 600}));

    const std::vector<CanvasCall> texts = canvas.Texts();
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        // The lines start four lines down, at 1200, and step by 300, so the fourteenth sits at
        // 1200 + 13 × 300 = 5100.
        const int y = 1200 + static_cast<int>(i) * 300;
        // Texts come in drawing order: title, date, every label, then every value, so label i is
        // text 2 + i and its value is text 2 + 14 + i.
        const CanvasCall& label = texts[2 + i];
        const CanvasCall& value = texts[2 + page.lines.size() + i];
        EXPECT_EQ(label.text, page.lines[i].first);
        EXPECT_EQ(label.points[0], (Point{150, y}));
        EXPECT_EQ(label.state.align, kTaLeft | kTaTop);
        EXPECT_EQ(value.text, page.lines[i].second);
        EXPECT_EQ(value.points[0], (Point{kValueEdge, y}));
        EXPECT_EQ(value.state.align, kTaRight | kTaTop);
        EXPECT_EQ(value.state.textColor, kBlack);
    }
}

TEST_F(AlmanacViewTest, LinksAreUnderlinedAndGreyWhereThereIsNowhereToGo)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({2, 6, 9}));
    struct Row {
        int slot;
        bool upEnabled;
        bool downEnabled;
    };
    // Slot 2 is the first of the three satellites, 9 the last and 6 the one between, so only the
    // middle page can turn both ways.
    for (const Row& row : {Row{2, false, true}, Row{6, true, true}, Row{9, true, false}}) {
        const RecordingCanvas canvas = Draw(doc, row.slot);
        const CanvasCall* up = canvas.FindText("Page Up");
        const CanvasCall* down = canvas.FindText("Page Down");
        ASSERT_NE(up, nullptr);
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(up->points[0], (Point{kPageUpRight, kLinkY}));
        EXPECT_EQ(up->state.align, kTaRight | kTaTop);
        EXPECT_EQ(up->state.textColor, row.upEnabled ? kGreen : kLightGrey) << row.slot;
        EXPECT_EQ(down->points[0], (Point{kPageDownLeft, kLinkY}));
        EXPECT_EQ(down->state.align, kTaLeft | kTaTop);
        EXPECT_EQ(down->state.textColor, row.downEnabled ? kGreen : kLightGrey) << row.slot;

        const std::vector<Segment> lines = canvas.Lines();
        // Exactly two segments, one underline per link, drawn even when the link is grey.
        ASSERT_EQ(lines.size(), 2u);
        // The Page Up underline runs leftwards from the text's right anchor by the text's width,
        // along the bottom of its 300-high line.
        EXPECT_EQ(lines[0].from, (Point{kPageUpRight, kLinkY + 300}));
        EXPECT_EQ(lines[0].to, (Point{kPageUpRight - kPageUpWidth, kLinkY + 300}));
        EXPECT_EQ(lines[0].pen.color, row.upEnabled ? kGreen : kLightGrey);
        EXPECT_EQ(lines[1].to, (Point{kPageDownLeft + kPageDownWidth, kLinkY + 300}));
        EXPECT_EQ(lines[1].pen.color, row.downEnabled ? kGreen : kLightGrey);
    }

    // With one satellite both links are still drawn, but neither has a page to go to.
    CZeltDoc& single = MakeDocumentWith(Constellation({4}));
    const RecordingCanvas canvas = Draw(single, 4);
    ASSERT_NE(canvas.FindText("Page Up"), nullptr);
    EXPECT_EQ(canvas.FindText("Page Up")->state.textColor, kLightGrey);
    EXPECT_EQ(canvas.FindText("Page Down")->state.textColor, kLightGrey);
}

TEST_F(AlmanacViewTest, PaperAndPicturesShowNoLinksAndNoSlotShowsOnlyTheTitle)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({2, 6}));
    for (const CanvasTarget target : {CanvasTarget::kPrinter, CanvasTarget::kPicture}) {
        const RecordingCanvas canvas = Draw(doc, 6, target);
        EXPECT_EQ(canvas.FindText("Page Up"), nullptr);
        EXPECT_TRUE(canvas.Lines().empty());
        // Title, date, 14 labels and 14 values, and no link text.
        EXPECT_EQ(canvas.Texts().size(), 2u + 2 * 14u);
    }
    // Slot -1 draws only the title, without the page count in brackets.
    const RecordingCanvas none = Draw(doc, -1);
    ASSERT_EQ(none.Texts().size(), 1u);
    EXPECT_EQ(none.Texts()[0].text, "Prediction - Almanac");
}

TEST_F(AlmanacViewTest, LinksAnswerClicksInsideTheirTextBoxes)
{
    struct Row {
        Point point;
        int expected;
    };
    // Boxes include their left and top edges and leave out the right and bottom ones: x = 3675 or
    // y = 6000 misses, while 3674 and 5999 hit.
    const Row rows[] = {
        {{kPageUpRight - kPageUpWidth, kLinkY}, kIdPageUp},
        {{kPageUpRight - 1, kLinkY + 299}, kIdPageUp},
        {{kPageUpRight, kLinkY}, 0},
        {{kPageUpRight - kPageUpWidth - 1, kLinkY}, 0},
        {{kPageDownLeft, kLinkY}, kIdPageDown},
        {{kPageDownLeft + kPageDownWidth - 1, kLinkY + 299}, kIdPageDown},
        {{kPageDownLeft + kPageDownWidth, kLinkY}, 0},
        {{kPageDownLeft, kLinkY - 1}, 0},
        {{kPageDownLeft, kLinkY + 300}, 0},
        {{3825, kLinkY + 100}, 0}, // between the links
    };
    RecordingCanvas canvas;
    for (const Row& row : rows)
        EXPECT_EQ(AlmanacPageHit(canvas, kViewRect, row.point), row.expected)
            << row.point.x << ", " << row.point.y;
    // Moving the view rectangle to start at (1000, 2000) moves the link boxes by the same amount.
    EXPECT_EQ(AlmanacPageHit(canvas, Rect{1000, 2000, 9000, 9000}, {kPageDownLeft + 1000, kLinkY + 2000}),
              kIdPageDown);
}

TEST_F(AlmanacViewTest, PageExtentIsFiftyByEighteenCells)
{
    RecordingCanvas canvas;
    // 7500 is fifty cells of 150, and 600 + 16 × 300 = 5400 is eighteen lines of 300.
    EXPECT_EQ(AlmanacPageExtent(canvas), (Size{7500, 600 + 16 * 300}));
}
