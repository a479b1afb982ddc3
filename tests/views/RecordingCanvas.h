/*
 * Provides a Canvas for tests that draws nothing and instead appends one CanvasCall for each
 * drawing or state-changing call. Each call carries a copy of the CanvasState as it stands once
 * the call has taken effect. Setters swap one field of state_ and return its old value. SaveState
 * and RestoreState keep a stack, so a test can check that every save was balanced. Text sizes,
 * image sizes and the logical-to-device scale are fixed constants, so positions drawn by the views
 * are predictable. After drawing, Lines, CallsOf and FindText filter the recorded list.
 */
#pragma once

#include "views/Canvas.h"
#include "views/MulDiv.h"

#include <ostream>
#include <string>
#include <vector>

// Tags a recorded call, with one value for each override that records; ImageExtent and the
// coordinate conversions record nothing.
enum class CallKind {
    kSelectPen,
    kSelectBrush,
    kSelectFont,
    kSetTextColor,
    kSetBkColor,
    kSetBkMode,
    kSetTextAlign,
    kMoveTo,
    kLineTo,
    kPolygon,
    kEllipse,
    kArc,
    kPie,
    kFillRect,
    kTextOut,
    kGetTextExtent,
    kDrawImage,
    kSaveState,
    kRestoreState,
    kUseDevicePixels,
};

// Everything a call can depend on.
struct CanvasState {
    Pen pen;
    Brush brush;
    ViewFontKind font = ViewFontKind::kNormal;
    Color textColor;
    // Defaults to white background, opaque mode and left/top alignment; a test compares against a
    // default CanvasState to check that drawing restored each of these.
    Color bkColor = Rgb(255, 255, 255);
    BackgroundMode bkMode = BackgroundMode::kOpaque;
    unsigned align = kTaLeft | kTaTop;
    Point position;
    bool devicePixels = false;

    // Defaulted comparison compares every field, position included, so tests that ignore position
    // compare Settings() rather than State().
    bool operator==(const CanvasState&) const = default;
};

// Printer googletest finds by argument-dependent lookup for failed expectations; it leaves out the
// background colour, the position and the pen and brush colours, so two unequal states can print
// alike.
inline void PrintTo(const CanvasState& s, std::ostream* out)
{
    *out << "{pen " << static_cast<int>(s.pen.style) << "/" << s.pen.width << ", brush "
         << static_cast<int>(s.brush.style) << ", font " << static_cast<int>(s.font) << ", text colour "
         << int{s.textColor.red} << "," << int{s.textColor.green} << "," << int{s.textColor.blue} << ", mode "
         << static_cast<int>(s.bkMode) << ", align " << s.align << ", device pixels " << s.devicePixels
         << "}";
}

// One call with its arguments and the state in effect after it.
struct CanvasCall {
    CallKind kind;
    // Copied from state_ when the call is recorded, so later setters never change what an earlier
    // call shows.
    CanvasState state;
    std::vector<Point> points; // MoveTo: the point; LineTo: from and to; Polygon: the vertices;
                               // Arc and Pie: start and end; TextOut: the reference point
    Rect rect;                 // Ellipse, Arc, Pie, FillRect, DrawImage
    Brush brush;               // FillRect
    std::string text;          // TextOut, GetTextExtent
};

// A line as drawn, with the pen and units it was drawn with.
struct Segment {
    Point from;
    Point to;
    Pen pen;
    // Taken from the state of the LineTo call; it stays true from UseDevicePixels on until a
    // RestoreState brings back a state saved before it.
    bool devicePixels = false;
};

// Decides what IsPrinting and IsScreen report: kPrinter makes only IsPrinting true, kScreen only
// IsScreen, and kPicture neither.
enum class CanvasTarget {
    kScreen,
    kPrinter, // printing or print preview
    kPicture, // the clipboard or an exported picture
};

// A canvas that records every call that draws or changes its state. Text extents come from fixed
// cells per character; one device pixel is 25 logical units.
class RecordingCanvas : public Canvas
{
  public:
    // Size of one character in logical units; for example "abc" in the normal font measures 450 by
    // 300, and in bold 540 by 360.
    static constexpr Size kNormalCell{150, 300};
    static constexpr Size kBoldCell{180, 360};
    static constexpr int kLogicalPerPixel = 25;
    // ImageExtent scales this by kLogicalPerPixel to 725 by 700 logical units for every image.
    static constexpr Size kMarkerPixels{29, 28};

    explicit RecordingCanvas(CanvasTarget target = CanvasTarget::kScreen) : target_(target) {}

    // Each setter stores the new value before recording, so the recorded state already shows it,
    // and returns the previous value for the caller to put back.
    Pen SelectPen(const Pen& pen) override
    {
        const Pen previous = state_.pen;
        state_.pen = pen;
        Record(CallKind::kSelectPen);
        return previous;
    }
    Brush SelectBrush(const Brush& brush) override
    {
        const Brush previous = state_.brush;
        state_.brush = brush;
        Record(CallKind::kSelectBrush);
        return previous;
    }
    ViewFontKind SelectFont(ViewFontKind font) override
    {
        const ViewFontKind previous = state_.font;
        state_.font = font;
        Record(CallKind::kSelectFont);
        return previous;
    }
    Color SetTextColor(Color color) override
    {
        const Color previous = state_.textColor;
        state_.textColor = color;
        Record(CallKind::kSetTextColor);
        return previous;
    }
    Color SetBkColor(Color color) override
    {
        const Color previous = state_.bkColor;
        state_.bkColor = color;
        Record(CallKind::kSetBkColor);
        return previous;
    }
    BackgroundMode SetBkMode(BackgroundMode mode) override
    {
        const BackgroundMode previous = state_.bkMode;
        state_.bkMode = mode;
        Record(CallKind::kSetBkMode);
        return previous;
    }
    unsigned SetTextAlign(unsigned align) override
    {
        const unsigned previous = state_.align;
        state_.align = align;
        Record(CallKind::kSetTextAlign);
        return previous;
    }
    // Returns the old position like the setters do, but records the new point.
    Point MoveTo(Point p) override
    {
        const Point previous = state_.position;
        state_.position = p;
        Record(CallKind::kMoveTo).points = {p};
        return previous;
    }
    // The segment starts at the current position and leaves the position at its end, so
    // consecutive LineTo calls chain; Lines depends on points holding exactly from and to.
    void LineTo(Point p) override
    {
        const Point from = state_.position;
        state_.position = p;
        Record(CallKind::kLineTo).points = {from, p};
    }
    void Polygon(std::span<const Point> points) override
    {
        // Polygon records its vertices but leaves the current position where it was.
        Record(CallKind::kPolygon).points.assign(points.begin(), points.end());
    }
    void Ellipse(const Rect& bounds) override { Record(CallKind::kEllipse).rect = bounds; }
    void Arc(const Rect& bounds, Point start, Point end) override
    {
        CanvasCall& call = Record(CallKind::kArc);
        call.rect = bounds;
        call.points = {start, end};
    }
    void Pie(const Rect& bounds, Point start, Point end) override
    {
        CanvasCall& call = Record(CallKind::kPie);
        call.rect = bounds;
        call.points = {start, end};
    }
    void FillRect(const Rect& rect, const Brush& brush) override
    {
        CanvasCall& call = Record(CallKind::kFillRect);
        call.rect = rect;
        call.brush = brush;
    }
    void TextOut(Point p, std::string_view text) override
    {
        CanvasCall& call = Record(CallKind::kTextOut);
        call.points = {p};
        call.text = std::string(text);
    }
    Size GetTextExtent(std::string_view text) override
    {
        // Recorded like a drawing call and measured in the font current at the time of the call.
        Record(CallKind::kGetTextExtent).text = std::string(text);
        return TextExtent(text, state_.font);
    }
    void DrawImage(CanvasImage, const Rect& destination) override
    {
        Record(CallKind::kDrawImage).rect = destination;
    }
    Size ImageExtent(CanvasImage) const override
    {
        // Ignores which image is asked for and returns the same extent for all.
        return {kMarkerPixels.cx * kLogicalPerPixel, kMarkerPixels.cy * kLogicalPerPixel};
    }
    void SaveState() override
    {
        // Pushes before recording; the recorded state is the unchanged one that was saved.
        saved_.push_back(state_);
        Record(CallKind::kSaveState);
    }
    void RestoreState() override
    {
        // Pops the latest saved state. With nothing saved, it keeps the current state and counts
        // the call instead. Either way the call is recorded with the resulting state.
        if (!saved_.empty()) {
            state_ = saved_.back();
            saved_.pop_back();
        } else {
            ++unmatchedRestores_;
        }
        Record(CallKind::kRestoreState);
    }
    void UseDevicePixels() override
    {
        // Only sets the flag; it does not change how LogicalToDevice or DeviceToLogical convert.
        state_.devicePixels = true;
        Record(CallKind::kUseDevicePixels);
    }
    Point LogicalToDevice(Point p) const override
    {
        // Divides by 25 through MulDiv; for example logical (100, 50) gives device (4, 2).
        return {MulDiv(p.x, 1, kLogicalPerPixel), MulDiv(p.y, 1, kLogicalPerPixel)};
    }
    // Multiplies by 25, so converting a device point to logical and back returns the same point.
    Point DeviceToLogical(Point p) const override { return {p.x * kLogicalPerPixel, p.y * kLogicalPerPixel}; }
    bool IsPrinting() const override { return target_ == CanvasTarget::kPrinter; }
    bool IsScreen() const override { return target_ == CanvasTarget::kScreen; }
    // White for every target.
    Color WindowColor() const override { return Rgb(255, 255, 255); }

    // The extent of `text` in `font`: one cell per UTF-8 character.
    static Size TextExtent(std::string_view text, ViewFontKind font)
    {
        const Size cell = font == ViewFontKind::kBold ? kBoldCell : kNormalCell;
        int characters = 0;
        for (const char c : text) {
            // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte
            // character counts once. Empty text is zero wide but still one cell high.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++characters;
        }
        return {characters * cell.cx, cell.cy};
    }

    const std::vector<CanvasCall>& Calls() const { return calls_; }
    // Returns copies of the calls of that kind, in recording order.
    std::vector<CanvasCall> CallsOf(CallKind kind) const
    {
        std::vector<CanvasCall> found;
        for (const CanvasCall& call : calls_) {
            if (call.kind == kind)
                found.push_back(call);
        }
        return found;
    }
    std::vector<Segment> Lines() const
    {
        std::vector<Segment> lines;
        // Only LineTo calls become segments; polygon edges, arcs and fills never appear here.
        for (const CanvasCall& call : calls_) {
            if (call.kind == CallKind::kLineTo)
                lines.push_back({call.points[0], call.points[1], call.state.pen, call.state.devicePixels});
        }
        return lines;
    }
    std::vector<CanvasCall> Texts() const { return CallsOf(CallKind::kTextOut); }
    // The first text drawn that equals `text`; null when there is none.
    const CanvasCall* FindText(const std::string& text) const
    {
        for (const CanvasCall& call : calls_) {
            // Matches the whole text exactly and returns a pointer into calls_ that is valid until
            // the next recorded call or Clear.
            if (call.kind == CallKind::kTextOut && call.text == text)
                return &call;
        }
        return nullptr;
    }

    const CanvasState& State() const { return state_; }
    // The state without the current position, which drawing moves and nobody restores.
    CanvasState Settings() const
    {
        CanvasState settings = state_;
        settings.position = {};
        return settings;
    }
    // SaveState calls not yet matched by a RestoreState; balanced drawing leaves zero.
    int OpenStates() const { return static_cast<int>(saved_.size()); }
    int UnmatchedRestores() const { return unmatchedRestores_; }
    // Forgets the recorded calls only; the state, the saved stack and the unmatched count remain.
    void Clear() { calls_.clear(); }

  private:
    CanvasCall& Record(CallKind kind)
    {
        // Copies the current state and leaves every argument empty. The returned reference is
        // valid only until the next Record, since push_back may reallocate calls_.
        calls_.push_back(CanvasCall{kind, state_, {}, {}, {}, {}});
        return calls_.back();
    }

    CanvasTarget target_;
    CanvasState state_;
    std::vector<CanvasState> saved_;
    int unmatchedRestores_ = 0;
    std::vector<CanvasCall> calls_;
};
