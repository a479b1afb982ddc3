#include "views/SvCurves.h"

#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "views/LabelSpace.h"
#include "views/PlotLayout.h"
#include "views/PlotStyle.h"
#include "views/SvColors.h"
#include "views/TextBox.h"
#include "views/TimeGraph.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr std::int32_t kHalfTurnTenths = 1800;

// The alignment that puts a label on the other side of its point: below for above, above for below.
unsigned OtherSide(unsigned align)
{
    const unsigned vertical = (align & kTaVerticalMask) == kTaTop ? kTaBottom : kTaTop;
    return (align & kTaHorizontalMask) | vertical;
}

// One satellite's curve: the samples it is drawn from and where they land.
class SvCurve
{
  public:
    SvCurve(const PredictionEngine& engine, Canvas& canvas, const PlotLayout& layout,
            const SvCurveVariant& variant, LabelSpace& labels, int sv)
        : engine_(engine), canvas_(canvas), layout_(layout), variant_(variant), labels_(labels), sv_(sv),
          label_(SatelliteLabel(engine, sv)), crowded_(ShowsOtherSystems(engine))
    {
    }

    void Draw()
    {
        if (variant_.label == SvLabelPlace::kFirstPoint)
            DrawLabelledAtFirstPoint();
        else
            DrawLabelledAtTurn();
    }

  private:
    bool Visible(int k) { return engine_.IsVisibleAtSample(sv_, k); }
    std::int32_t Value(int k) { return variant_.value(engine_, sv_, k); }
    Point At(int k) { return {layout_.mapper.MapX(k), layout_.mapper.MapY(Value(k))}; }
    // The run of samples drawn as one line from `first` on: its last sample.
    int SegmentEnd(int first)
    {
        int k = first;
        while (k < kLastSample && Visible(k + 1) && !JumpsAcrossNorth(k + 1))
            ++k;
        return k;
    }

    // The label belongs at sample `k` of the segment starting at `first`; where its box is taken, it
    // goes to the nearest sample of the segment where it is free, later ones first, or is left out.
    // Among the many curves of several systems it may also go on the curve's other side, and it is
    // drawn over every curve.
    void Label(int k, int first)
    {
        const int last = SegmentEnd(first);
        std::vector<Point> candidates;
        for (int d = 0; k - d >= first || k + d <= last; ++d) {
            if (k + d <= last)
                candidates.push_back(At(k + d));
            if (d > 0 && k - d >= first)
                candidates.push_back(At(k - d));
        }
        if (!crowded_) {
            labels_.Place(canvas_, variant_.labelAlign, label_, candidates);
            return;
        }
        const std::array<unsigned, 2> aligns = {variant_.labelAlign, OtherSide(variant_.labelAlign)};
        labels_.Hold(canvas_, static_cast<int>(CatalogueSystem(sv_)), SvColor(engine_, sv_), label_, aligns,
                     candidates);
    }

    bool JumpsAcrossNorth(int k)
    {
        return variant_.breakAtNorth && std::abs(Value(k) - Value(k - 1)) >= kHalfTurnTenths;
    }

    bool TurnsAt(std::int32_t value, std::int32_t previous) const
    {
        return variant_.label == SvLabelPlace::kHighest ? value < previous : value > previous;
    }

    // The label goes at the first point of a segment once its first line is drawn, so that a
    // lone visible sample stays unlabelled.
    void DrawLabelledAtFirstPoint()
    {
        bool labelled = false;
        if (Visible(kFirstSample))
            canvas_.MoveTo(At(kFirstSample));
        for (int k = kFirstSample + 1; k <= kLastSample; ++k) {
            if (!Visible(k))
                continue;
            if (Visible(k - 1) && !JumpsAcrossNorth(k)) {
                canvas_.LineTo(At(k));
                if (!labelled) {
                    Label(k - 1, k - 1);
                    labelled = true;
                }
            } else {
                canvas_.MoveTo(At(k));
                labelled = false;
            }
        }
    }

    // Each pass is labelled once: where it first turns, or at its last point when it never does.
    void DrawLabelledAtTurn()
    {
        bool pv = Visible(kFirstSample);
        std::int32_t pval = Value(kFirstSample);
        int n = 0;
        int first = kFirstSample;
        bool labelled = false;
        if (pv) {
            canvas_.MoveTo(At(kFirstSample));
            n = 1;
        }
        for (int k = kFirstSample + 1; k <= kLastSample; ++k) {
            const bool v = Visible(k);
            const std::int32_t value = Value(k);
            if (v && !pv) {
                canvas_.MoveTo(At(k));
                n = 1;
                first = k;
                labelled = false;
            } else if (v) {
                canvas_.LineTo(At(k));
                ++n;
                if (n >= 2 && !labelled && TurnsAt(value, pval)) {
                    Label(k - 1, first);
                    labelled = true;
                }
            } else if (pv && n >= 2 && !labelled) {
                Label(k - 1, first);
                labelled = true;
            }
            pv = v;
            pval = value;
        }
        if (pv && !labelled && n >= 2)
            Label(kLastSample, first);
    }

    const PredictionEngine& engine_;
    Canvas& canvas_;
    const PlotLayout& layout_;
    const SvCurveVariant& variant_;
    LabelSpace& labels_;
    int sv_;
    std::string label_;
    bool crowded_;
};

} // namespace

void DrawSvCurves(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout,
                  const SvCurveVariant& variant)
{
    const PredictionEngine& engine = doc.Engine();
    // Labels stay on the drawing, or on the plot where that reaches beyond it, clear of the texts
    // around the plot and of each other.
    LabelSpace labels(Union(layout.view, layout.plot));
    for (const Rect& box : layout.fixedTexts)
        labels.Occupy(box);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(variant.labelAlign);
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        if (engine.Deselected().Contains(sv))
            continue;
        const Pen previousPen = canvas.SelectPen(SvPen(engine, sv, layout.metrics));
        const Color previousColor = canvas.SetTextColor(SvColor(engine, sv));
        SvCurve(engine, canvas, layout, variant, labels, sv).Draw();
        canvas.SelectPen(previousPen);
        canvas.SetTextColor(previousColor);
    }
    labels.DrawHeld(canvas, CrowdedLabelClearance(layout.metrics));
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
}
