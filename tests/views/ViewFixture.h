#pragma once

#include "../document/DocumentFixture.h"
#include "RecordingCanvas.h"
#include "base/AngleUnits.h"

#include "views/PlotLayout.h"
#include "views/TimeGraph.h"

#include <initializer_list>
#include <numbers>

// A document with almanacs of our own choosing, drawn on a recording canvas.
class ViewTest : public DocumentTest
{
  protected:
    static constexpr int kAlmanacWeek = 2448; // the week of the fixture's epoch, 2026-12-12
    static constexpr std::uint32_t kAlmanacToa = 518400;
    static constexpr Rect kViewRect{0, 0, 20000, 12000};
    static constexpr int kAllVisibleMask = -900; // every satellite at or above -90 degrees
    static constexpr int kNoneVisibleMask = 901;

    // GPS-like orbits of recent reference time in the given slots: four to a plane, 55 degrees.
    static GpsAlmanacSet Constellation(std::initializer_list<int> slots)
    {
        GpsAlmanacSet set;
        for (const int sv : slots) {
            GpsAlmanac& a = set.slots[static_cast<std::size_t>(sv)];
            const int plane = sv / 4;
            a.valid = 1;
            a.semiMajorAxis = 26559700;
            a.eccentricity = 0.005;
            a.inclination = 55 * kRadiansPerDegree;
            a.rightAscension = (plane * 60 - 170) * kRadiansPerDegree;
            a.rateRightAscension = -8.0e-9;
            a.argPerigee = 40 * kRadiansPerDegree;
            a.meanAnomaly = (sv % 4 * 90 + plane * 15 - 160) * kRadiansPerDegree;
            a.toa = kAlmanacToa;
            a.week = kAlmanacWeek;
        }
        return set;
    }

    CZeltDoc& MakeDocumentWith(const GpsAlmanacSet& set)
    {
        CZeltDoc& doc = MakeDocument();
        std::string error;
        EXPECT_TRUE(doc.CommitAlmanacSet(set, error)) << error;
        return doc;
    }

    static ViewMetrics CanvasMetrics()
    {
        return ViewMetrics{RecordingCanvas::kNormalCell.cx, RecordingCanvas::kNormalCell.cy,
                           RecordingCanvas::kBoldCell.cx, RecordingCanvas::kBoldCell.cy};
    }

    static PlotLayout LayoutOf(int viewIndex, const Rect& r = kViewRect)
    {
        return LayoutPlot(r, CanvasMetrics(), *FindTimeGraph(viewIndex));
    }
};
