#pragma once

#include "views/Canvas.h"

#include <optional>
#include <vector>

// A canvas that draws nothing and measures how far a drawing reaches, in logical units. Selections,
// text extents and the device mapping come from the canvas it measures for, so the layout is the
// one that canvas would get; that canvas's state is as it was once the measuring is done.
class BoundsCanvas : public Canvas
{
  public:
    explicit BoundsCanvas(Canvas& measured) : measured_(measured) { measured_.SaveState(); }
    ~BoundsCanvas() override { measured_.RestoreState(); }
    BoundsCanvas(const BoundsCanvas&) = delete;
    BoundsCanvas& operator=(const BoundsCanvas&) = delete;

    // The smallest rectangle holding everything drawn so far; none before anything is drawn.
    std::optional<Rect> Bounds() const { return bounds_; }
    // The box of every text drawn, in logical units, in the order drawn.
    const std::vector<Rect>& TextBoxes() const { return textBoxes_; }

    Pen SelectPen(const Pen& pen) override { return measured_.SelectPen(pen); }
    Brush SelectBrush(const Brush& brush) override { return measured_.SelectBrush(brush); }
    ViewFontKind SelectFont(ViewFontKind font) override { return measured_.SelectFont(font); }
    Color SetTextColor(Color color) override { return measured_.SetTextColor(color); }
    Color SetBkColor(Color color) override { return measured_.SetBkColor(color); }
    BackgroundMode SetBkMode(BackgroundMode mode) override { return measured_.SetBkMode(mode); }
    unsigned SetTextAlign(unsigned align) override;
    Point MoveTo(Point p) override;
    void LineTo(Point p) override;
    void Polygon(std::span<const Point> points) override;
    void Ellipse(const Rect& bounds) override { AddRect(bounds); }
    void Arc(const Rect& bounds, Point, Point) override { AddRect(bounds); }
    void Pie(const Rect& bounds, Point, Point) override { AddRect(bounds); }
    void FillRect(const Rect& rect, const Brush&) override { AddRect(rect); }
    void TextOut(Point p, std::string_view text) override;
    Size GetTextExtent(std::string_view text) override { return measured_.GetTextExtent(text); }
    void DrawImage(CanvasImage, const Rect& destination) override { AddRect(destination); }
    Size ImageExtent(CanvasImage image) const override { return measured_.ImageExtent(image); }
    void SaveState() override;
    void RestoreState() override;
    void UseDevicePixels() override { state_.devicePixels = true; }
    Point LogicalToDevice(Point p) const override { return measured_.LogicalToDevice(p); }
    Point DeviceToLogical(Point p) const override { return measured_.DeviceToLogical(p); }
    bool IsPrinting() const override { return measured_.IsPrinting(); }
    bool IsScreen() const override { return measured_.IsScreen(); }
    Color WindowColor() const override { return measured_.WindowColor(); }

  private:
    struct State {
        unsigned align = kTaLeft | kTaTop;
        Point position;
        bool devicePixels = false;
    };

    // A point as the caller gave it, in logical units.
    Point Logical(Point p) const;
    void AddPoint(Point p);
    void AddRect(const Rect& r);
    void AddLogicalRect(const Rect& r);

    Canvas& measured_;
    State state_;
    std::vector<State> saved_;
    std::optional<Rect> bounds_;
    std::vector<Rect> textBoxes_;
};
