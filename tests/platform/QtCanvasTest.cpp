#include "CanvasDrawing.h"

#include <QSvgGenerator>
#include <QSvgRenderer>

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;

// The device pixel of a logical point on the tenth-millimetre canvas.
int Px(int logical)
{
    return logical / kLogicalPerTenthMmPixel;
}

int L(int pixels)
{
    return pixels * kLogicalPerTenthMmPixel;
}

QRgb ToRgb(Color c)
{
    return qRgb(c.red, c.green, c.blue);
}

// ------------------------------------------------------------------ mapping

struct MappingCase {
    int dpi;
    Point logical;
    Point device;
};

// MulDiv(1000, dpi, 2540) device pixels per 1000 logical units: 38 at 96 dpi (37.795 rounded up),
// 118 at 300 dpi (118.11 rounded down); each point is then rounded to the nearest pixel.
const MappingCase kMappingCases[] = {
    {96, {1000, 2540}, {38, 97}}, // 2540 x 0.038 = 96.52: the mapping's own rounding, not 96
    {96, {13, 14}, {0, 1}},       // 0.494 and 0.532
    {96, {-1000, 0}, {-38, 0}},   {300, {1000, 2540}, {118, 300}}, // 299.72
    {300, {4, 5}, {0, 1}},                                         // 0.472 and 0.59
};

TEST(QtCanvasMapping, LogicalPointsLandOnTheDescribedDevicePixels)
{
    for (const MappingCase& c : kMappingCases) {
        CanvasDrawing drawing(QSize(10, 10), c.dpi);
        EXPECT_EQ(drawing.canvas().LogicalToDevice(c.logical), c.device) << c.dpi << " dpi";
    }
}

TEST(QtCanvasMapping, DevicePixelsMapBackToTheNearestLogicalPoint)
{
    CanvasDrawing at96(QSize(10, 10), 96);
    EXPECT_EQ(at96.canvas().DeviceToLogical({38, 1}), (Point{1000, 26})); // 1000 / 38 = 26.3
    CanvasDrawing at300(QSize(10, 10), 300);
    EXPECT_EQ(at300.canvas().DeviceToLogical({118, 1}), (Point{1000, 8})); // 1000 / 118 = 8.47
}

TEST(QtCanvasMapping, DevicePixelsHoldUntilTheStateIsRestored)
{
    CanvasDrawing drawing(QSize(10, 10), 96);
    QtCanvas& canvas = drawing.canvas();
    canvas.SaveState();
    canvas.UseDevicePixels();
    EXPECT_EQ(canvas.LogicalToDevice({1000, 7}), (Point{1000, 7}));
    EXPECT_EQ(canvas.DeviceToLogical({38, 7}), (Point{38, 7}));
    canvas.RestoreState();
    EXPECT_EQ(canvas.LogicalToDevice({1000, 7}), (Point{38, 0}));
}

TEST(QtCanvasTarget, TellsTheScreenAndThePrinterApart)
{
    const struct {
        CanvasTarget target;
        bool screen;
        bool printing;
    } cases[] = {
        {CanvasTarget::kScreen, true, false},
        {CanvasTarget::kPrinter, false, true},
        {CanvasTarget::kPicture, false, false},
    };
    for (const auto& c : cases) {
        CanvasDrawing drawing(QSize(10, 10), 96, c.target);
        EXPECT_EQ(drawing.canvas().IsScreen(), c.screen);
        EXPECT_EQ(drawing.canvas().IsPrinting(), c.printing);
    }
}

// ------------------------------------------------------------------ lines

struct LineCase {
    const char* name;
    QPoint from;
    QPoint to;
};

// One-pixel lines cover the pixels from the start up to the end, which stays white, and nothing
// beside them: the line is crisp.
TEST(QtCanvasLines, AOnePixelLineExcludesItsLastPixel)
{
    const LineCase cases[] = {
        {"rightwards", {10, 5}, {40, 5}},
        {"leftwards", {40, 5}, {10, 5}},
        {"downwards", {5, 10}, {5, 40}},
        {"upwards", {5, 40}, {5, 10}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDrawing drawing(QSize(50, 50), kTenthMmDpi);
        drawing.canvas().MoveTo({L(c.from.x()), L(c.from.y())});
        drawing.canvas().LineTo({L(c.to.x()), L(c.to.y())});
        const QImage& image = drawing.Finish();

        const QPoint step = (c.to - c.from) / (c.to - c.from).manhattanLength();
        const QPoint across(step.y(), step.x());
        for (QPoint p = c.from; p != c.to; p += step) {
            EXPECT_EQ(image.pixel(p), kBlack) << p.x() << "," << p.y();
            EXPECT_EQ(image.pixel(p + across), kWhite) << p.x() << "," << p.y();
            EXPECT_EQ(image.pixel(p - across), kWhite) << p.x() << "," << p.y();
        }
        EXPECT_EQ(image.pixel(c.to), kWhite);
        EXPECT_EQ(image.pixel(c.from - step), kWhite);
    }
}

TEST(QtCanvasLines, AWidePenIsAsWideAsItsLogicalWidthAndCrisp)
{
    constexpr int kWidthPixels = 6;
    CanvasDrawing drawing(QSize(60, 40), kTenthMmDpi);
    drawing.canvas().SelectPen(Pen{PenStyle::kSolid, L(kWidthPixels), Rgb(0, 0, 0)});
    drawing.canvas().MoveTo({L(10), L(20)});
    drawing.canvas().LineTo({L(50), L(20)});
    const QImage& image = drawing.Finish();
    // An even width lies between pixel rows: rows 17 to 22 are covered whole, 16 and 23 not at all.
    for (int y = 20 - kWidthPixels / 2; y < 20 + kWidthPixels / 2; ++y)
        EXPECT_EQ(image.pixel(30, y), kBlack) << y;
    EXPECT_EQ(image.pixel(30, 20 - kWidthPixels / 2 - 1), kWhite);
    EXPECT_EQ(image.pixel(30, 20 + kWidthPixels / 2), kWhite);
}

TEST(QtCanvasLines, ADottedPenAlternatesThreePixelsOnAndThreeOff)
{
    CanvasDrawing drawing(QSize(60, 10), kTenthMmDpi);
    drawing.canvas().SelectPen(Pen{PenStyle::kDot, 0, Rgb(0, 0, 0)});
    drawing.canvas().MoveTo({L(10), L(5)});
    drawing.canvas().LineTo({L(46), L(5)});
    const QImage& image = drawing.Finish();
    std::string row;
    for (int x = 10; x < 22; ++x)
        row += image.pixel(x, 5) == kBlack ? '#' : image.pixel(x, 5) == kWhite ? '.' : '?';
    EXPECT_EQ(row, "###...###...");
}

TEST(QtCanvasLines, ANullPenDrawsNothingButMovesThePosition)
{
    CanvasDrawing drawing(QSize(50, 20), kTenthMmDpi);
    QtCanvas& canvas = drawing.canvas();
    canvas.SelectPen(Pen{PenStyle::kNull, 0, Rgb(0, 0, 0)});
    canvas.MoveTo({L(5), L(5)});
    canvas.LineTo({L(40), L(5)});
    EXPECT_EQ(canvas.MoveTo({0, 0}), (Point{L(40), L(5)}));
    EXPECT_TRUE(InkBounds(drawing.Finish()).isEmpty());
}

// ------------------------------------------------------------------ filled shapes

TEST(QtCanvasShapes, APolygonTracedAroundAHoleLeavesTheHoleEmpty)
{
    // The outer and the inner square run the same way round: only the alternate rule leaves the
    // inner one empty.
    const std::vector<Point> points = {{L(10), L(10)}, {L(90), L(10)}, {L(90), L(90)}, {L(10), L(90)},
                                       {L(10), L(10)}, {L(30), L(30)}, {L(70), L(30)}, {L(70), L(70)},
                                       {L(30), L(70)}, {L(30), L(30)}};
    const Color red = Rgb(200, 0, 0);
    CanvasDrawing drawing(QSize(100, 100), kTenthMmDpi);
    drawing.canvas().SelectPen(Pen{PenStyle::kNull, 0, red});
    drawing.canvas().SelectBrush(Brush{BrushStyle::kSolid, red});
    drawing.canvas().Polygon(points);
    const QImage& image = drawing.Finish();
    EXPECT_EQ(image.pixel(20, 50), ToRgb(red));
    EXPECT_EQ(image.pixel(80, 50), ToRgb(red));
    EXPECT_EQ(image.pixel(50, 20), ToRgb(red));
    EXPECT_EQ(image.pixel(50, 50), kWhite);
    EXPECT_EQ(image.pixel(5, 5), kWhite);
}

TEST(QtCanvasShapes, FillRectCoversItsRectangleWithoutTheRightAndBottomEdges)
{
    const Color green = Rgb(0, 128, 0);
    CanvasDrawing drawing(QSize(40, 40), kTenthMmDpi);
    drawing.canvas().FillRect(Rect{L(10), L(10), L(30), L(20)}, Brush{BrushStyle::kSolid, green});
    const QImage& image = drawing.Finish();
    EXPECT_EQ(image.pixel(10, 10), ToRgb(green));
    EXPECT_EQ(image.pixel(29, 19), ToRgb(green));
    EXPECT_EQ(image.pixel(30, 15), kWhite);
    EXPECT_EQ(image.pixel(15, 20), kWhite);
    EXPECT_EQ(image.pixel(9, 15), kWhite);
}

// A pie from the ray towards the east to the ray towards the north runs counter-clockwise
// through the upper right quarter only; from north to east it is the other three quarters.
TEST(QtCanvasShapes, APieRunsCounterClockwiseFromTheStartRayToTheEndRay)
{
    const Rect bounds{L(10), L(10), L(90), L(90)};
    const Point east{L(100), L(50)};
    const Point north{L(50), 0};
    const QPoint upperRight(65, 35), upperLeft(35, 35), lowerLeft(35, 65), lowerRight(65, 65);
    {
        CanvasDrawing drawing(QSize(100, 100), kTenthMmDpi);
        drawing.canvas().SelectBrush(Brush{BrushStyle::kSolid, Rgb(0, 0, 0)});
        drawing.canvas().Pie(bounds, east, north);
        const QImage& image = drawing.Finish();
        EXPECT_EQ(image.pixel(upperRight), kBlack);
        EXPECT_EQ(image.pixel(upperLeft), kWhite);
        EXPECT_EQ(image.pixel(lowerLeft), kWhite);
        EXPECT_EQ(image.pixel(lowerRight), kWhite);
    }
    {
        CanvasDrawing drawing(QSize(100, 100), kTenthMmDpi);
        drawing.canvas().SelectBrush(Brush{BrushStyle::kSolid, Rgb(0, 0, 0)});
        drawing.canvas().Pie(bounds, north, east);
        const QImage& image = drawing.Finish();
        EXPECT_EQ(image.pixel(upperRight), kWhite);
        EXPECT_EQ(image.pixel(upperLeft), kBlack);
        EXPECT_EQ(image.pixel(lowerLeft), kBlack);
        EXPECT_EQ(image.pixel(lowerRight), kBlack);
    }
}

TEST(QtCanvasShapes, AnArcWithEqualRaysIsTheWholeEllipse)
{
    CanvasDrawing drawing(QSize(100, 60), kTenthMmDpi);
    drawing.canvas().Arc(Rect{L(10), L(10), L(90), L(50)}, {L(90), L(30)}, {L(90), L(30)});
    const QImage& image = drawing.Finish();
    EXPECT_EQ(InkBounds(image), QRect(QPoint(10, 10), QPoint(89, 49)));
    EXPECT_EQ(image.pixel(50, 30), kWhite);
}

// ------------------------------------------------------------------ hatches

struct HatchCase {
    int dpi;
    int period;    // device pixels from one line to the next
    int lineWidth; // device pixels
};

// Eight pixels apart and one wide at the screen's 96 dpi, as Windows draws them; on paper the
// hatch keeps its size.
const HatchCase kHatchCases[] = {{96, 8, 1}, {300, 25, 3}};

TEST(QtCanvasHatches, HorizontalHatchLinesLieOnAGridFromTheDeviceOrigin)
{
    const Color blue = Rgb(0, 0, 255);
    for (const HatchCase& c : kHatchCases) {
        SCOPED_TRACE(c.dpi);
        CanvasDrawing drawing(QSize(120, 120), c.dpi);
        QtCanvas& canvas = drawing.canvas();
        canvas.SetBkMode(BackgroundMode::kTransparent);
        const Point topLeft = canvas.DeviceToLogical({3, 3});
        const Point bottomRight = canvas.DeviceToLogical({110, 110});
        canvas.FillRect(Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                        Brush{BrushStyle::kHatched, blue, HatchStyle::kHorizontal});
        const QImage& image = drawing.Finish();
        for (int y = 3; y < 110; ++y) {
            const QRgb expected = y % c.period < c.lineWidth ? ToRgb(blue) : kWhite;
            EXPECT_EQ(image.pixel(50, y), expected) << y;
        }
    }
}

TEST(QtCanvasHatches, OpaqueModeFillsTheGapsWithTheBackgroundColour)
{
    const Color blue = Rgb(0, 0, 255);
    const Color yellow = Rgb(255, 255, 0);
    CanvasDrawing drawing(QSize(40, 40), 96);
    QtCanvas& canvas = drawing.canvas();
    canvas.SetBkColor(yellow);
    canvas.FillRect(Rect{0, 0, canvas.DeviceToLogical({32, 0}).x, canvas.DeviceToLogical({0, 32}).y},
                    Brush{BrushStyle::kHatched, blue, HatchStyle::kCross});
    const QImage& image = drawing.Finish();
    EXPECT_EQ(image.pixel(8, 3), ToRgb(blue));   // a vertical line
    EXPECT_EQ(image.pixel(3, 16), ToRgb(blue));  // a horizontal line
    EXPECT_EQ(image.pixel(3, 3), ToRgb(yellow)); // a gap
    EXPECT_EQ(image.pixel(35, 35), kWhite);      // outside
}

TEST(QtCanvasHatches, DiagonalHatchesRunDownwardsAndUpwards)
{
    const struct {
        HatchStyle style;
        int dx; // the next pixel of a line one row lower
    } cases[] = {{HatchStyle::kFDiagonal, 1}, {HatchStyle::kBDiagonal, -1}};
    for (const auto& c : cases) {
        CanvasDrawing drawing(QSize(64, 64), 96);
        drawing.canvas().SetBkMode(BackgroundMode::kTransparent);
        const Point corner = drawing.canvas().DeviceToLogical({64, 64});
        drawing.canvas().FillRect(Rect{0, 0, corner.x, corner.y},
                                  Brush{BrushStyle::kHatched, Rgb(0, 0, 0), c.style});
        const QImage& image = drawing.Finish();
        int lines = 0;
        int gaps = 0;
        for (int x = 8; x < 56; ++x) {
            if (IsInk(image.pixel(x, 20))) {
                ++lines;
                EXPECT_TRUE(IsInk(image.pixel(x + c.dx, 21))) << x;
            } else {
                ++gaps;
            }
        }
        EXPECT_GE(lines, 5);
        EXPECT_GE(gaps, 5 * 6);
    }
}

// ------------------------------------------------------------------ text

// "HE" has neither descender nor overshoot: its ink sits on the baseline.
constexpr const char* kSample = "HE";

struct AlignCase {
    unsigned align;
    int cellsLeft; // how far the ink moves left, in halves of the text width
    bool baseline;
    bool bottom;
};

// Every alignment moves the same ink: right by the whole width, centre by half of it, baseline by
// the ascent (which puts the foot of the ink on the point), bottom by the whole cell height.
TEST(QtCanvasText, AlignmentPlacesTheTextCellAroundThePoint)
{
    const Point at{L(200), L(100)};
    CanvasDrawing reference(QSize(300, 200), kTenthMmDpi);
    reference.canvas().SetBkMode(BackgroundMode::kTransparent);
    const Size extent = reference.canvas().GetTextExtent(kSample);
    reference.canvas().TextOut(at, kSample);
    const QRect topLeftInk = InkBounds(reference.Finish());
    ASSERT_FALSE(topLeftInk.isEmpty());
    const int width = Px(extent.cx);
    const int height = Px(extent.cy);

    const AlignCase cases[] = {
        {kTaRight | kTaTop, 2, false, false},    {kTaCenter | kTaTop, 1, false, false},
        {kTaLeft | kTaBottom, 0, false, true},   {kTaRight | kTaBaseline, 2, true, false},
        {kTaCenter | kTaBottom, 1, false, true},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.align);
        CanvasDrawing drawing(QSize(300, 200), kTenthMmDpi);
        drawing.canvas().SetBkMode(BackgroundMode::kTransparent);
        drawing.canvas().SetTextAlign(c.align);
        drawing.canvas().TextOut(at, kSample);
        const QRect ink = InkBounds(drawing.Finish());
        EXPECT_EQ(ink.left(), topLeftInk.left() - (c.cellsLeft * width) / 2);
        EXPECT_EQ(ink.width(), topLeftInk.width());
        if (c.baseline)
            EXPECT_EQ(ink.bottom(), Px(at.y) - 1);
        else
            EXPECT_EQ(ink.top(), topLeftInk.top() - (c.bottom ? height : 0));
    }
}

TEST(QtCanvasText, RightAlignedTextEndsAtThePoint)
{
    const Point at{L(200), L(100)};
    CanvasDrawing drawing(QSize(300, 200), kTenthMmDpi);
    drawing.canvas().SetBkMode(BackgroundMode::kTransparent);
    drawing.canvas().SetTextAlign(kTaRight | kTaBaseline);
    drawing.canvas().TextOut(at, kSample);
    const QRect ink = InkBounds(drawing.Finish());
    // The side bearing of the last glyph keeps its ink a little left of the cell's edge.
    constexpr int kSideBearingPixels = 4;
    EXPECT_LT(ink.right(), Px(at.x));
    EXPECT_GE(ink.right(), Px(at.x) - kSideBearingPixels);
}

TEST(QtCanvasText, OpaqueTextFillsItsCellWithTheBackgroundColour)
{
    const Color yellow = Rgb(255, 255, 0);
    const Point at{L(20), L(20)};
    CanvasDrawing drawing(QSize(300, 100), kTenthMmDpi);
    QtCanvas& canvas = drawing.canvas();
    canvas.SetBkColor(yellow);
    const Size extent = canvas.GetTextExtent(kSample);
    canvas.TextOut(at, kSample);
    const QImage& image = drawing.Finish();
    const QRect cell(Px(at.x), Px(at.y), Px(extent.cx), Px(extent.cy));
    EXPECT_EQ(image.pixel(cell.topLeft()), ToRgb(yellow));
    EXPECT_EQ(image.pixel(cell.bottomRight()), ToRgb(yellow));
    EXPECT_EQ(image.pixel(cell.bottomRight() + QPoint(1, 0)), kWhite);
    EXPECT_EQ(image.pixel(cell.bottomRight() + QPoint(0, 1)), kWhite);
    EXPECT_EQ(image.pixel(cell.topLeft() - QPoint(1, 0)), kWhite);
    EXPECT_TRUE(cell.contains(InkBounds(image)));
}

TEST(QtCanvasText, TransparentTextLeavesThePictureAroundTheGlyphs)
{
    CanvasDrawing drawing(QSize(300, 100), kTenthMmDpi);
    drawing.canvas().SetBkColor(Rgb(255, 255, 0));
    drawing.canvas().SetBkMode(BackgroundMode::kTransparent);
    drawing.canvas().TextOut({L(20), L(20)}, kSample);
    EXPECT_EQ(drawing.Finish().pixel(20, 20), kWhite);
}

TEST(QtCanvasText, TextKeepsItsColour)
{
    const Color navy = Rgb(0, 0, 128);
    CanvasDrawing drawing(QSize(300, 100), kTenthMmDpi);
    drawing.canvas().SetTextColor(navy);
    drawing.canvas().TextOut({L(20), L(20)}, "HHHH");
    const QImage& image = drawing.Finish();
    int navyPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            navyPixels += image.pixel(x, y) == ToRgb(navy) ? 1 : 0;
    }
    EXPECT_GT(navyPixels, 50);
}

// The cell of "0" is the em of the font plus its leading: a little taller than 8/72 inch in the
// view font and 10/72 inch in the bold one, whatever the resolution.
TEST(QtCanvasText, TheDigitCellIsAboutThePointSizeTallAtAnyResolution)
{
    constexpr double kLogicalPerPoint = 2540.0 / 72;
    constexpr double kMinCellPerEm = 1.0;
    constexpr double kMaxCellPerEm = 1.4;
    const struct {
        ViewFontKind font;
        double points;
    } fonts[] = {{ViewFontKind::kNormal, 8}, {ViewFontKind::kBold, 10}};
    for (int dpi : {96, 150, 300, 600}) {
        CanvasDrawing drawing(QSize(10, 10), dpi);
        QtCanvas& canvas = drawing.canvas();
        int previousWidth = 0;
        for (const auto& f : fonts) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, " + std::to_string(f.points) + " points");
            canvas.SelectFont(f.font);
            const Size cell = canvas.GetTextExtent("0");
            const double em = f.points * kLogicalPerPoint;
            EXPECT_GE(cell.cy, kMinCellPerEm * em);
            EXPECT_LE(cell.cy, kMaxCellPerEm * em);
            EXPECT_GT(cell.cx, previousWidth);
            previousWidth = cell.cx;
        }
    }
}

// ------------------------------------------------------------------ images

// The marker is a black ring on white; laid with SRCAND its white keeps the picture below.
TEST(QtCanvasImages, TheMarkerKeepsThePictureWhereItIsWhite)
{
    const Color red = Rgb(200, 0, 0);
    CanvasDrawing drawing(QSize(60, 60), kTenthMmDpi);
    QtCanvas& canvas = drawing.canvas();
    canvas.FillRect(Rect{0, 0, L(60), L(60)}, Brush{BrushStyle::kSolid, red});
    canvas.UseDevicePixels();
    canvas.DrawImage(CanvasImage::kMarker, Rect{10, 10, 39, 38});
    const QImage& image = drawing.Finish();
    EXPECT_EQ(image.pixel(10 + 14, 10 + 14), ToRgb(red)); // inside the ring
    EXPECT_TRUE(IsInk(image.pixel(10 + 14, 10 + 1)));     // on the ring
    EXPECT_EQ(image.pixel(5, 5), ToRgb(red));             // beside the marker
}

TEST(QtCanvasImages, TheMarkerKeepsItsPixelSizeAtTheWindowResolution)
{
    CanvasDrawing drawing(QSize(10, 10), 300);
    // 29 x 28 pixels at 96 dpi, through the window's 38 pixels per 1000 logical units.
    EXPECT_EQ(drawing.canvas().ImageExtent(CanvasImage::kMarker), (Size{763, 737}));
}

// Vector pictures receive the marker too, with the same SRCAND look.
TEST(QtCanvasImages, TheMarkerOnAVectorDeviceLooksAsOnTheScreen)
{
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(60, 60));
    generator.setViewBox(QRect(0, 0, 60, 60));
    {
        QPainter painter(&generator);
        QtCanvas canvas(painter, CanvasDevice{kTenthMmDpi, kTenthMmDpi});
        canvas.FillRect(Rect{0, 0, L(60), L(60)}, Brush{BrushStyle::kSolid, Rgb(200, 0, 0)});
        canvas.UseDevicePixels();
        canvas.DrawImage(CanvasImage::kMarker, Rect{10, 10, 39, 38});
    }
    QSvgRenderer renderer(svg.data());
    ASSERT_TRUE(renderer.isValid());
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    EXPECT_EQ(image.pixel(10 + 14, 10 + 14), qRgb(200, 0, 0));
    EXPECT_TRUE(IsInk(image.pixel(10 + 14, 10 + 1)));
}

// ------------------------------------------------------------------ device pixel ratio

// On a device pixel ratio of 2 a device pixel is two physical pixels square: a one-pixel line
// covers two whole physical rows and nothing beside them.
TEST(QtCanvasDevicePixelRatio, OnePixelLinesStayCrispAtRatioTwo)
{
    CanvasDrawing drawing(QSize(50, 20), 96, CanvasTarget::kScreen, 2);
    QtCanvas& canvas = drawing.canvas();
    canvas.UseDevicePixels();
    canvas.MoveTo({5, 10});
    canvas.LineTo({40, 10});
    const QImage& image = drawing.Finish();
    ASSERT_EQ(image.width(), 100);
    for (int x = 10; x < 80; ++x) {
        EXPECT_EQ(image.pixel(x, 19), kWhite) << x;
        EXPECT_EQ(image.pixel(x, 20), kBlack) << x;
        EXPECT_EQ(image.pixel(x, 21), kBlack) << x;
        EXPECT_EQ(image.pixel(x, 22), kWhite) << x;
    }
    EXPECT_EQ(image.pixel(80, 20), kWhite);
}

TEST(QtCanvasDevicePixelRatio, TextKeepsItsSizeInDevicePixels)
{
    CanvasDrawing single(QSize(200, 60), 96);
    single.canvas().TextOut({0, 0}, kSample);
    const QRect singleInk = InkBounds(single.Finish());
    CanvasDrawing twice(QSize(200, 60), 96, CanvasTarget::kPicture, 2);
    twice.canvas().TextOut({0, 0}, kSample);
    const QRect twiceInk = InkBounds(twice.Finish());
    constexpr int kGlyphSlack = 2; // physical pixels of rounding at the glyphs' edges
    EXPECT_NEAR(twiceInk.height(), 2 * singleInk.height(), kGlyphSlack);
    EXPECT_NEAR(twiceInk.width(), 2 * singleInk.width(), kGlyphSlack);
}

} // namespace
