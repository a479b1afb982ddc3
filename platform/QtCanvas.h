#pragma once

#include "views/Canvas.h"

#include <QFont>
#include <QFontMetrics>

#include <array>
#include <vector>

class QPainter;
class QPainterPath;

// What a canvas draws for: the window, the printer or its preview, or a picture (the clipboard and
// exported files), which is neither.
enum class CanvasTarget {
    kScreen,
    kPrinter,
    kPicture,
};

// The device a QtCanvas draws on, as a device context would describe it.
struct CanvasDevice {
    int dpiX = 96; // device pixels per inch (LOGPIXELSX)
    int dpiY = 96;
    CanvasTarget target = CanvasTarget::kPicture;
    Color windowColor = Rgb(255, 255, 255);
    int windowDpi = 96; // the window's resolution, at which images keep their pixel size
};

// Canvas on a QPainter of any paint device: a widget's paint event, a QImage, QSvgGenerator,
// QPdfWriter or QPrinter. Device pixels are the painter's coordinates as it is handed over (on a
// device pixel ratio of 2 they are the widget's pixels, drawn with twice the detail); logical
// (0, 0) is the painter's origin. The painter's state is restored when the canvas goes.
class QtCanvas : public Canvas
{
  public:
    QtCanvas(QPainter& painter, const CanvasDevice& device);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    ViewFontKind SelectFont(ViewFontKind font) override;

    Color SetTextColor(Color color) override;
    Color SetBkColor(Color color) override;
    BackgroundMode SetBkMode(BackgroundMode mode) override;
    unsigned SetTextAlign(unsigned align) override;

    Point MoveTo(Point p) override;
    void LineTo(Point p) override;
    void Polygon(std::span<const Point> points) override;
    void Ellipse(const Rect& bounds) override;
    void Arc(const Rect& bounds, Point start, Point end) override;
    void Pie(const Rect& bounds, Point start, Point end) override;
    void FillRect(const Rect& rect, const Brush& brush) override;
    void TextOut(Point p, std::string_view text) override;
    Size GetTextExtent(std::string_view text) override;
    void DrawImage(CanvasImage image, const Rect& destination) override;
    Size ImageExtent(CanvasImage image) const override;

    void SaveState() override;
    void RestoreState() override;
    void UseDevicePixels() override;
    Point LogicalToDevice(Point p) const override;
    Point DeviceToLogical(Point p) const override;

    bool IsPrinting() const override;
    bool IsScreen() const override;
    Color WindowColor() const override;

  private:
    // What SaveState keeps; a fresh canvas starts as a fresh device context.
    struct State {
        Pen pen;
        Brush brush;
        ViewFontKind font = ViewFontKind::kNormal;
        Color textColor = Rgb(0, 0, 0);
        Color bkColor = Rgb(255, 255, 255);
        BackgroundMode bkMode = BackgroundMode::kOpaque;
        unsigned align = kTaLeft | kTaTop;
        Point position;
        bool devicePixels = false;
    };

    struct ViewFont {
        QFont font;
        QFontMetrics metrics;
    };

    ViewFont MakeFont(ViewFontKind kind) const;
    Point ToDevice(Point p) const;
    Rect ToDevice(const Rect& r) const;
    int DevicePenWidth() const;
    const ViewFont& CurrentFont() const;

    void StrokeThinLine(Point from, Point to);
    void StrokeWideLine(Point from, Point to, int width);
    void FillPath(const QPainterPath& path, const Brush& brush);
    void FillHatched(const QPainterPath& path, const Brush& brush);
    void StrokePath(const QPainterPath& path);
    void DrawArcPath(const Rect& bounds, Point start, Point end, bool pie);

    QPainter& painter_;
    CanvasDevice device_;
    // The mapping as a device context keeps it: 1000 logical units onto this many device pixels.
    int viewportX_;
    int viewportY_;
    std::array<ViewFont, 2> fonts_;
    State state_;
    std::vector<State> saved_;
};
