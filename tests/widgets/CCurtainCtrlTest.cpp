#include "widgets/CCurtainCtrl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The plot is sized at two pixels per degree so that every whole degree falls on a pixel.
constexpr int kPixelsPerDegree = 2;
constexpr int kPlotWidth = 360 * kPixelsPerDegree;
constexpr int kPlotHeight = 90 * kPixelsPerDegree;

CObstructionArray TwoObstructions()
{
    CObstructionArray curtain;
    curtain.obstructions.push_back(CObstruction{{{300, 0}, {600, 0}, {600, 300}, {300, 300}}});
    curtain.obstructions.push_back(CObstruction{{{1800, 100}, {2400, 100}, {2100, 500}}});
    curtain.elevLowTenths = 75;
    return curtain;
}

// Saved as NAME.png in $ZELT_SHOT_DIR when it is set, to be looked at.
void SaveShot(const QImage& image, const char* name)
{
    const QString folder = qEnvironmentVariable("ZELT_SHOT_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// Whether the hatch's cyan shows within a few pixels of `p` (widget pixels, the image at `scale`).
bool HatchedNear(const QImage& image, QPoint p, int scale = 1)
{
    const QColor cyan(0, 255, 255);
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            if (image.pixelColor((p + QPoint(dx, dy)) * scale) == cyan)
                return true;
        }
    }
    return false;
}

class CurtainCtrlTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ctrl.resize(1000, 500);
        const QRect plot = ctrl.PlotRect();
        ctrl.resize(ctrl.width() - plot.width() + kPlotWidth, ctrl.height() - plot.height() + kPlotHeight);
        ASSERT_EQ(ctrl.PlotRect().width(), kPlotWidth);
        ASSERT_EQ(ctrl.PlotRect().height(), kPlotHeight);
        ctrl.show();
        // Undo and redo are window shortcuts: they need the window active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ctrl));
    }

    // The pixel of a direction in whole degrees.
    QPoint At(int azDeg, int elDeg) const
    {
        const QRect plot = ctrl.PlotRect();
        return {plot.left() + azDeg * kPixelsPerDegree,
                plot.top() + plot.height() - elDeg * kPixelsPerDegree};
    }

    void Click(int azDeg, int elDeg, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(&ctrl, Qt::LeftButton, modifiers, At(azDeg, elDeg));
    }

    void Press(QPoint p) { QTest::mousePress(&ctrl, Qt::LeftButton, {}, p); }
    void Release(QPoint p) { QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, p); }

    void Move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), ctrl.mapToGlobal(QPointF(p)), Qt::NoButton, buttons,
                          {});
        QApplication::sendEvent(&ctrl, &event);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&ctrl, key, modifiers); }

    // Clicks the corners in order and double-clicks the last one. A real double-click is a click
    // followed by the double-click event, which QTest sends alone.
    void DrawPolygon(const std::vector<QPoint>& degrees)
    {
        for (const QPoint& d : degrees)
            Click(d.x(), d.y());
        QTest::mouseDClick(&ctrl, Qt::LeftButton, {}, At(degrees.back().x(), degrees.back().y()));
    }

    void Load(const CObstructionArray& curtain) { ctrl.SetCurtain(curtain); }
    void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    const std::vector<CObstruction>& Obstructions() const { return ctrl.Curtain().obstructions; }

    CCurtainCtrl ctrl;
};

TEST_F(CurtainCtrlTest, ClicksAndADoubleClickMakeOnePolygon)
{
    DrawPolygon({{30, 10}, {60, 10}, {60, 40}, {30, 40}});
    ASSERT_EQ(Obstructions().size(), 1U);
    EXPECT_EQ(Obstructions()[0].points,
              (std::vector<CurtainPoint>{{300, 100}, {600, 100}, {600, 400}, {300, 400}}));
}

TEST_F(CurtainCtrlTest, ReturnClosesThePolygonAndTooFewCornersAreDropped)
{
    Click(100, 20);
    Click(120, 20);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Obstructions().empty());

    Click(100, 20);
    Click(120, 20);
    Click(110, 50);
    Key(Qt::Key_Return);
    ASSERT_EQ(Obstructions().size(), 1U);
    EXPECT_EQ(Obstructions()[0].points, (std::vector<CurtainPoint>{{1000, 200}, {1200, 200}, {1100, 500}}));
}

TEST_F(CurtainCtrlTest, EscapeDropsThePolygonBeingDrawn)
{
    Load(TwoObstructions());
    Click(100, 60);
    Click(120, 60);
    Key(Qt::Key_Escape);
    Click(130, 60);
    Click(150, 60);
    Click(140, 80);
    Key(Qt::Key_Return);
    ASSERT_EQ(Obstructions().size(), 3U);
    EXPECT_EQ(Obstructions()[2].points, (std::vector<CurtainPoint>{{1300, 600}, {1500, 600}, {1400, 800}}));
}

// Every move of a drag changes the curtain, yet the whole drag is one step to undo and redo; the
// next drag is a step of its own.
TEST_F(CurtainCtrlTest, ADragIsOneStepToUndoAndRedo)
{
    Load(TwoObstructions());
    EXPECT_FALSE(ctrl.UndoAction()->isEnabled());
    Press(At(240, 10));
    Move(At(250, 15), Qt::LeftButton);
    Move(At(260, 20), Qt::LeftButton);
    Release(At(260, 20));
    const std::vector<CurtainPoint> dragged{{1800, 100}, {2600, 200}, {2100, 500}};
    EXPECT_EQ(Obstructions()[1].points, dragged);
    EXPECT_EQ(Obstructions()[0], TwoObstructions().obstructions[0]);
    Press(At(180, 10));
    Move(At(170, 10), Qt::LeftButton);
    Release(At(170, 10));
    EXPECT_EQ(Obstructions()[1].points[0], (CurtainPoint{1700, 100}));

    Undo();
    EXPECT_EQ(Obstructions()[1].points, dragged);
    Undo();
    EXPECT_EQ(ctrl.Curtain(), TwoObstructions());
    EXPECT_FALSE(ctrl.UndoAction()->isEnabled());
    Redo();
    EXPECT_EQ(Obstructions()[1].points, dragged);
    Redo();
    EXPECT_EQ(Obstructions()[1].points[0], (CurtainPoint{1700, 100}));
    EXPECT_FALSE(ctrl.RedoAction()->isEnabled());
}

// A drag back to where it began leaves no step behind: undo takes back the change before it.
TEST_F(CurtainCtrlTest, ADragThatEndsWhereItBeganIsNoStep)
{
    Load(TwoObstructions());
    Click(210, 50);
    Key(Qt::Key_Delete);
    Press(At(60, 30));
    Move(At(70, 40), Qt::LeftButton);
    Move(At(60, 30), Qt::LeftButton);
    Release(At(60, 30));
    Undo();
    EXPECT_EQ(ctrl.Curtain(), TwoObstructions());
}

// Undo or Delete in the middle of a drag may take away the dragged corner; the rest of the drag is
// ignored.
TEST_F(CurtainCtrlTest, UndoOrDeleteDuringADragEndsIt)
{
    DrawPolygon({{100, 20}, {120, 20}, {110, 50}});
    Press(At(110, 50));
    Move(At(115, 60), Qt::LeftButton);
    Undo();
    Undo();
    EXPECT_TRUE(Obstructions().empty());
    Move(At(118, 65), Qt::LeftButton);
    Release(At(118, 65));
    EXPECT_TRUE(Obstructions().empty());
    Redo();
    const std::vector<CurtainPoint> triangle{{1000, 200}, {1200, 200}, {1100, 500}};
    EXPECT_EQ(Obstructions()[0].points, triangle);

    DrawPolygon({{200, 20}, {240, 20}, {240, 50}, {200, 50}});
    Press(At(200, 50));
    Move(At(205, 55), Qt::LeftButton);
    Key(Qt::Key_Delete);
    Move(At(210, 60), Qt::LeftButton);
    Release(At(210, 60));
    ASSERT_EQ(Obstructions().size(), 2U);
    EXPECT_EQ(Obstructions()[1].points, (std::vector<CurtainPoint>{{2000, 200}, {2400, 200}, {2400, 500}}));
}

// Undo and redo are window shortcuts, so they work with the focus elsewhere in the window; a new
// curtain forgets the history.
TEST_F(CurtainCtrlTest, UndoWorksFromAnywhereInTheWindowUntilANewCurtainComes)
{
    QWidget window;
    auto* editor = new CCurtainCtrl(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    editor->resize(ctrl.size());
    editor->SetCurtain(TwoObstructions());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(editor, Qt::LeftButton, {}, At(60, 30));
    QTest::keyClick(editor, Qt::Key_Delete);
    ASSERT_EQ(editor->Curtain().obstructions[0].points.size(), 3U);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Curtain(), TwoObstructions());
    QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->Curtain().obstructions[0].points.size(), 3U);

    editor->SetCurtain(TwoObstructions());
    EXPECT_FALSE(editor->UndoAction()->isEnabled());
    QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Curtain(), TwoObstructions());
}

TEST_F(CurtainCtrlTest, DeleteRemovesTheSelectedCornerOrPolygonAndUndoRestoresEachStep)
{
    Load(TwoObstructions());
    // A corner of the square: the square keeps three corners.
    Click(60, 30);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Obstructions()[0].points, (std::vector<CurtainPoint>{{300, 0}, {600, 0}, {300, 300}}));
    // A corner of a triangle: the triangle goes.
    Click(210, 50);
    Key(Qt::Key_Delete);
    ASSERT_EQ(Obstructions().size(), 1U);
    // A click inside a polygon selects it whole.
    Click(35, 5);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(Obstructions().empty());

    Undo();
    EXPECT_EQ(Obstructions().size(), 1U);
    Undo();
    Undo();
    EXPECT_EQ(ctrl.Curtain(), TwoObstructions());
    // Nothing left to undo.
    Undo();
    EXPECT_EQ(ctrl.Curtain(), TwoObstructions());
}

TEST_F(CurtainCtrlTest, UndoWhileDrawingTakesBackTheLastCorner)
{
    Click(100, 20);
    Click(120, 20);
    Click(300, 80);
    EXPECT_FALSE(ctrl.RedoAction()->isEnabled());
    Undo();
    Click(110, 50);
    Key(Qt::Key_Return);
    ASSERT_EQ(Obstructions().size(), 1U);
    EXPECT_EQ(Obstructions()[0].points, (std::vector<CurtainPoint>{{1000, 200}, {1200, 200}, {1100, 500}}));
}

TEST_F(CurtainCtrlTest, ClosingAPolygonCanBeUndone)
{
    Load(TwoObstructions());
    Click(100, 60, Qt::ShiftModifier);
    Click(120, 60);
    Click(110, 80);
    Key(Qt::Key_Return);
    ASSERT_EQ(Obstructions().size(), 3U);
    Undo();
    EXPECT_EQ(ctrl.Curtain(), TwoObstructions());
}

// A polygon drawn across north runs on past 360° (or below 0°) and the engine's test, which wraps
// at 3600, finds directions on both sides of north inside it.
TEST_F(CurtainCtrlTest, APolygonAcrossNorthKeepsRunningAndIsTestedOnBothSides)
{
    struct Case {
        std::vector<QPoint> corners;
        std::vector<CurtainPoint> stored;
    };
    const Case cases[] = {
        {{{340, 10}, {20, 10}, {20, 30}, {340, 30}}, {{3400, 100}, {3800, 100}, {3800, 300}, {3400, 300}}},
        {{{20, 10}, {340, 10}, {340, 30}, {20, 30}}, {{200, 100}, {-200, 100}, {-200, 300}, {200, 300}}},
    };
    for (const Case& c : cases) {
        ctrl.SetCurtain(CObstructionArray{});
        DrawPolygon(c.corners);
        ASSERT_EQ(Obstructions().size(), 1U);
        EXPECT_EQ(Obstructions()[0].points, c.stored);
        const CObstructionArray& curtain = ctrl.Curtain();
        EXPECT_TRUE(curtain.IsObstructed(100, 200));
        EXPECT_TRUE(curtain.IsObstructed(3500, 200));
        EXPECT_TRUE(curtain.IsObstructed(0, 200));
        EXPECT_FALSE(curtain.IsObstructed(300, 200));
        EXPECT_FALSE(curtain.IsObstructed(3300, 200));
        EXPECT_FALSE(curtain.IsObstructed(1800, 200));
        EXPECT_FALSE(curtain.IsObstructed(100, 400));
    }
}

TEST_F(CurtainCtrlTest, ACornerShownAcrossNorthCanBeDragged)
{
    CObstructionArray curtain;
    curtain.obstructions.push_back(CObstruction{{{3400, 100}, {3800, 100}, {3800, 300}, {3400, 300}}});
    Load(curtain);
    // The corner at 380° is shown at 20°.
    Press(At(20, 30));
    Move(At(25, 40), Qt::LeftButton);
    Release(At(25, 40));
    EXPECT_EQ(Obstructions()[0].points[2], (CurtainPoint{3850, 400}));
}

TEST_F(CurtainCtrlTest, PositionReportsTheDirectionUnderTheMouseOverThePlot)
{
    QSignalSpy spy(&ctrl, &CCurtainCtrl::PointerMoved);
    struct Case {
        QPoint degrees;
        long az;
        long el;
    };
    const Case cases[] = {{{90, 45}, 900, 450}, {{0, 0}, 0, 0}, {{359, 90}, 3590, 900}, {{360, 10}, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.az);
        Move(At(c.degrees.x(), c.degrees.y()));
        ASSERT_EQ(spy.count(), 1);
        const QList<QVariant> arguments = spy.takeFirst();
        EXPECT_EQ(arguments.at(0).value<long>(), c.az);
        EXPECT_EQ(arguments.at(1).value<long>(), c.el);
    }
    Move(ctrl.PlotRect().topLeft() - QPoint(3, 3));
    EXPECT_EQ(spy.count(), 0);
}

// The selected polygon shows its corners as handles, the selected corner filled; so does the
// polygon being drawn, its last corner filled.
TEST_F(CurtainCtrlTest, ShowsTheCornersBeingEdited)
{
    Load(TwoObstructions());
    const QColor blue(0, 0, 255);
    const QColor white(255, 255, 255);
    Click(60, 30);
    QImage image = ctrl.grab().toImage();
    SaveShot(image, "curtain-ctrl-selected");
    EXPECT_EQ(image.pixelColor(At(60, 30)), blue) << "the selected corner";
    EXPECT_EQ(image.pixelColor(At(30, 30)), white) << "another corner of the selected polygon";
    EXPECT_NE(image.pixelColor(At(210, 50)), white) << "a corner of a polygon not selected";
    EXPECT_TRUE(HatchedNear(image, At(210, 25))) << "the polygon not selected stays hatched";

    Click(100, 60, Qt::ShiftModifier);
    Click(120, 60);
    Move(At(110, 80));
    image = ctrl.grab().toImage();
    SaveShot(image, "curtain-ctrl-drawing");
    EXPECT_EQ(image.pixelColor(At(100, 60)), white) << "the first corner of the polygon being drawn";
    EXPECT_EQ(image.pixelColor(At(120, 60)), blue) << "its last corner";
    EXPECT_NE(image.pixelColor(At(60, 30)), blue) << "nothing is selected while drawing";
}

// The hatch is cyan between black lines: it shows in the band and inside the obstructions, and not
// above the band outside them. At a device pixel ratio of 2 the same places are hatched.
TEST_F(CurtainCtrlTest, DrawsTheBandAndTheObstructionsHatched)
{
    CObstructionArray curtain = TwoObstructions();
    curtain.obstructions.push_back(CObstruction{{{3300, 150}, {3900, 150}, {3700, 450}}});
    curtain.elevLowTenths = 100;
    Load(curtain);
    for (const int scale : {1, 2}) {
        QImage image(ctrl.size() * scale, QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        ctrl.render(&image);
        SaveShot(image, scale == 1 ? "curtain-ctrl" : "curtain-ctrl-2x");
        EXPECT_TRUE(HatchedNear(image, At(120, 5), scale)) << "band, scale " << scale;
        EXPECT_TRUE(HatchedNear(image, At(45, 20), scale)) << "square, scale " << scale;
        EXPECT_TRUE(HatchedNear(image, At(210, 25), scale)) << "triangle, scale " << scale;
        EXPECT_TRUE(HatchedNear(image, At(355, 20), scale)) << "across north, west side, scale " << scale;
        EXPECT_TRUE(HatchedNear(image, At(15, 20), scale)) << "across north, east side, scale " << scale;
        EXPECT_FALSE(HatchedNear(image, At(120, 50), scale)) << "open sky, scale " << scale;
        EXPECT_FALSE(HatchedNear(image, At(45, 60), scale)) << "above the square, scale " << scale;
    }
}

// Corners billions of tenths away (a damaged site file) are drawn held near the plot, not as a
// hatch of billions of pixels.
TEST_F(CurtainCtrlTest, DrawsADamagedCurtainWithinThePlot)
{
    CObstructionArray curtain;
    curtain.obstructions.push_back(CObstruction{{{-2000000000, 100}, {2000000000, 100}, {0, 2000000000}}});
    curtain.elevLowTenths = 100;
    Load(curtain);
    const QImage image = ctrl.grab().toImage();
    EXPECT_TRUE(HatchedNear(image, At(120, 5)));
}

} // namespace
