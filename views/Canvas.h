#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The drawing surface of the views. Every renderer draws through it, so the window, the printer,
// the exported pictures and the tests see the same calls.
//
// Coordinates are logical units of 0.01 mm with y growing downwards; the origin is the top-left
// corner of the window's client area or of the page. Calls behave as the matching calls on a
// Windows device context in the MM_ANISOTROPIC mapping do; where a call names a GDI call below, its
// semantics are the ones to reproduce.

inline constexpr int kLogicalUnitsPerInch = 2540; // 0.01 mm

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;

    bool operator==(const Size&) const = default;
};

// Left and top inclusive, right and bottom exclusive where a point test is meant.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    bool operator==(const Rect&) const = default;
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Color&) const = default;
};

constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return Color{red, green, blue};
}

enum class PenStyle {
    kSolid,
    kDot, // PS_DOT: drawn dotted only at a width of one device pixel, as GDI does
    kNull,
};

// `width` is in logical units; 0 draws one device pixel wide whatever the scale.
struct Pen {
    PenStyle style = PenStyle::kSolid;
    int width = 0;
    Color color;

    bool operator==(const Pen&) const = default;
};

enum class BrushStyle {
    kSolid,
    kHatched, // lines in the brush colour over the background colour when the mode is opaque
    kNull,
};

// The six Windows hatch styles, with their HS_* values.
enum class HatchStyle {
    kHorizontal = 0, // -----
    kVertical = 1,   // |||||
    kFDiagonal = 2,  // \\\\\ (downward, left to right)
    kBDiagonal = 3,  // ///// (upward, left to right)
    kCross = 4,      // +++++
    kDiagCross = 5,  // xxxxx
};

struct Brush {
    BrushStyle style = BrushStyle::kSolid;
    Color color = Rgb(255, 255, 255);
    HatchStyle hatch = HatchStyle::kHorizontal;

    bool operator==(const Brush&) const = default;
};

// The two view fonts: ViewFont (8 points, normal) and ViewBoldFont (10 points, weight 600).
enum class ViewFontKind {
    kNormal,
    kBold,
};

enum class BackgroundMode {
    kTransparent = 1, // TRANSPARENT
    kOpaque = 2,      // OPAQUE: text cells and hatch gaps are filled with the background colour
};

// Text alignment flags with the values of the Windows TA_* constants. One horizontal flag is
// combined with one vertical flag; TA_LEFT | TA_TOP is 0.
inline constexpr unsigned kTaLeft = 0;
inline constexpr unsigned kTaRight = 2;
inline constexpr unsigned kTaCenter = 6;
inline constexpr unsigned kTaTop = 0;
inline constexpr unsigned kTaBottom = 8;
inline constexpr unsigned kTaBaseline = 24;
inline constexpr unsigned kTaHorizontalMask = kTaCenter;
inline constexpr unsigned kTaVerticalMask = kTaBaseline;

// Small pictures a canvas can place.
enum class CanvasImage {
    kMarker, // the Polar view's satellite marker, 29 x 28 pixels
};

// A new canvas, like a fresh device context with the view font selected, has: a solid black pen of
// width 0, a solid white brush, ViewFont, text colour black, background colour white, background
// mode opaque, alignment TA_LEFT | TA_TOP and the current position (0, 0).
class Canvas
{
  public:
    virtual ~Canvas() = default;

    // Selection: each returns what was selected before, so that the caller can select it back.
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual ViewFontKind SelectFont(ViewFontKind font) = 0;

    // Text state: each returns the previous value.
    virtual Color SetTextColor(Color color) = 0;
    virtual Color SetBkColor(Color color) = 0;
    virtual BackgroundMode SetBkMode(BackgroundMode mode) = 0;
    virtual unsigned SetTextAlign(unsigned align) = 0;

    // MoveToEx: sets the current position and returns the previous one.
    virtual Point MoveTo(Point p) = 0;
    // A line from the current position to `p` with the current pen, excluding its last pixel;
    // `p` becomes the current position.
    virtual void LineTo(Point p) = 0;
    // A closed polygon outlined with the current pen and filled with the current brush, alternate
    // (even-odd) fill.
    virtual void Polygon(std::span<const Point> points) = 0;
    // The ellipse inscribed in `bounds`, outlined with the pen and filled with the brush.
    virtual void Ellipse(const Rect& bounds) = 0;
    // Arc and Pie of the ellipse inscribed in `bounds`, counter-clockwise (as seen on the page)
    // from the ray towards `start` to the ray towards `end`; equal rays give the whole ellipse.
    // Arc draws the curve with the pen only; Pie closes it with two radii and fills it.
    virtual void Arc(const Rect& bounds, Point start, Point end) = 0;
    virtual void Pie(const Rect& bounds, Point start, Point end) = 0;
    // Fills the rectangle (right and bottom edges excluded) with `brush`; no outline.
    virtual void FillRect(const Rect& rect, const Brush& brush) = 0;
    // UTF-8 text at `p` in the selected font and text colour, placed by the text alignment; in
    // opaque mode its cell is filled with the background colour first.
    virtual void TextOut(Point p, std::string_view text) = 0;
    // The size of `text` in the selected font, in logical units.
    virtual Size GetTextExtent(std::string_view text) = 0;
    // Draws `image` scaled into `destination` so that its white pixels leave the picture unchanged
    // (SRCAND).
    virtual void DrawImage(CanvasImage image, const Rect& destination) = 0;
    // The size of `image` in logical units at the window's resolution.
    virtual Size ImageExtent(CanvasImage image) const = 0;

    // SaveDC / RestoreDC: objects, colours, modes, alignment, current position and units. Every
    // SaveState is matched by one RestoreState.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    // Until the matching RestoreState, coordinates and pen widths are device pixels with the
    // origin at the device's origin (MM_TEXT), for drawing that must land on whole pixels.
    virtual void UseDevicePixels() = 0;
    // The device pixel under a logical point (LPtoDP), rounded to the nearest.
    virtual Point LogicalToDevice(Point p) const = 0;
    // The logical point of a device pixel (DPtoLP), rounded to the nearest.
    virtual Point DeviceToLogical(Point p) const = 0;

    // The printer or its preview; the Schedule view's greys are darker there.
    virtual bool IsPrinting() const = 0;
    // The window itself: only there are the time cursor and the almanac page links drawn. The
    // clipboard and exported pictures are neither the screen nor printing.
    virtual bool IsScreen() const = 0;
    // The system's window background colour (COLOR_WINDOW).
    virtual Color WindowColor() const = 0;
};
