#include "views/SvCurves.h"

#include "document/CZeltDoc.h"
#include "views/PlotLayout.h"
#include "views/SvColors.h"
#include "views/TimeGraph.h"

#include <cstdlib>
#include <string>

namespace
{

constexpr std::int32_t kHalfTurnTenths = 1800;

// One satellite's curve: the samples it is drawn from and where they land.
class SvCurve
{
  public:
    SvCurve(const PredictionEngine& engine, Canvas& canvas, const PlotLayout& layout,
            const SvCurveVariant& variant, int sv)
        : engine_(engine), canvas_(canvas), layout_(layout), variant_(variant), sv_(sv),
          label_(std::to_string(sv + 1))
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
    void Label(int k) { canvas_.TextOut(At(k), label_); }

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
                    Label(k - 1);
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
                labelled = false;
            } else if (v) {
                canvas_.LineTo(At(k));
                ++n;
                if (n >= 2 && !labelled && TurnsAt(value, pval)) {
                    Label(k - 1);
                    labelled = true;
                }
            } else if (pv && n >= 2 && !labelled) {
                Label(k - 1);
                labelled = true;
            }
            pv = v;
            pval = value;
        }
        if (pv && !labelled && n >= 2)
            Label(kLastSample);
    }

    const PredictionEngine& engine_;
    Canvas& canvas_;
    const PlotLayout& layout_;
    const SvCurveVariant& variant_;
    int sv_;
    std::string label_;
};

} // namespace

void DrawSvCurves(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout,
                  const SvCurveVariant& variant)
{
    const PredictionEngine& engine = doc.Engine();
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(variant.labelAlign);
    for (int sv = engine.available.First(); sv >= 0; engine.available.Next(sv)) {
        if (engine.deselected.Contains(sv))
            continue;
        const int prn = sv + 1;
        const int health = engine.Almanacs().slots[static_cast<std::size_t>(sv)].health;
        const Pen previousPen = canvas.SelectPen(SvPen(prn, health, layout.metrics));
        const Color previousColor = canvas.SetTextColor(SvColor(prn));
        SvCurve(engine, canvas, layout, variant, sv).Draw();
        canvas.SelectPen(previousPen);
        canvas.SetTextColor(previousColor);
    }
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
}
