#include "RecordingCanvas.h"

#include "views/LabelSpace.h"
#include "views/TextBox.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

// Normal cells of 150 x 300: a three-character label is 450 x 300.
constexpr Size kNoClearance{};
constexpr Color kOrange = Rgb(230, 159, 0);
constexpr Color kBlue = Rgb(0, 114, 178);
constexpr std::array<unsigned, 1> kAbove = {kTaCenter | kTaBottom};

std::vector<std::string> TextsOf(const RecordingCanvas& canvas)
{
    std::vector<std::string> texts;
    for (const CanvasCall& call : canvas.Texts())
        texts.push_back(call.text);
    return texts;
}

} // namespace

// Two places for three labels of one group and one of another: the other group's label is placed
// before the first group's second, whatever order they were held in.
TEST(LabelSpace, HeldGroupsTakeTurnsForTheRoom)
{
    RecordingCanvas canvas;
    LabelSpace labels({0, 0, 1000, 1000});
    const std::vector<Point> twoPlaces = {{250, 300}, {750, 300}};
    for (const char* text : {"G01", "G02", "G03"})
        labels.Hold(canvas, 0, kBlue, text, kAbove, twoPlaces);
    labels.Hold(canvas, 1, kOrange, "J02", kAbove, twoPlaces);
    EXPECT_TRUE(canvas.Texts().empty());

    labels.DrawHeld(canvas, kNoClearance);
    EXPECT_EQ(TextsOf(canvas), (std::vector<std::string>{"G01", "J02"}));
    const CanvasCall j02 = canvas.Texts()[1];
    EXPECT_EQ(j02.points[0], (Point{750, 300}));
    EXPECT_EQ(j02.state.textColor, kOrange);
    EXPECT_EQ(j02.state.bkMode, BackgroundMode::kOpaque);
    EXPECT_EQ(j02.state.bkColor, canvas.WindowColor());
    EXPECT_EQ(canvas.Settings(), CanvasState{});
}

// A held label keeps the clearance from every text, also from those it does not overlap; where no
// candidate does with the first alignment, the next alignment is tried.
TEST(LabelSpace, HeldLabelsKeepTheirClearanceAndTryTheOtherAlignments)
{
    RecordingCanvas canvas;
    LabelSpace labels({0, 0, 5000, 5000});
    labels.Occupy({1000, 1000, 1450, 1300});
    const Size clearance{300, 300};
    // Above (1225, 200) the box would leave the area; above (1225, 1800) it starts 200 below the
    // fixed text, within the clearance. Below (1225, 200) it ends 500 above it.
    const std::array<unsigned, 2> aligns = {kTaCenter | kTaBottom, kTaCenter | kTaTop};
    labels.Hold(canvas, 0, kBlue, "E24", aligns, std::vector<Point>{{1225, 200}, {1225, 1800}});
    // Just below the fixed text, touching it: free without a clearance, not with one.
    labels.Hold(canvas, 1, kBlue, "E25", kAbove, std::vector<Point>{{1225, 1600}, {3000, 3000}});
    labels.DrawHeld(canvas, clearance);

    const std::vector<CanvasCall> texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 2u);
    const CanvasCall& first = texts[0];
    EXPECT_EQ(first.points[0], (Point{1225, 200}));
    EXPECT_EQ(first.state.align, kTaCenter | kTaTop);
    EXPECT_EQ(texts[1].points[0], (Point{3000, 3000}));
    EXPECT_FALSE(labels.Free(TextBox({1225, 200}, {450, 300}, kTaCenter | kTaTop)));
}
