#pragma once

#include <cstdint>

class Canvas;
class CZeltDoc;
class PredictionEngine;
struct PlotLayout;

// Where each drawn segment of a satellite's curve carries the PRN.
enum class SvLabelPlace {
    kFirstPoint, // the segment's first point
    kHighest,    // where the curve first turns down, or the segment's last point
    kLowest,     // where the curve first turns up, or the segment's last point
};

// What distinguishes the Elevation, Azimuth, Range and Doppler curves.
struct SvCurveVariant {
    std::int32_t (*value)(const PredictionEngine& engine, int sv, int k) = nullptr; // world y at sample k
    bool breakAtNorth = false; // a jump of half a turn or more is a crossing of north, not a line
    SvLabelPlace label = SvLabelPlace::kFirstPoint;
    unsigned labelAlign = 0;
};

// One curve per available, selected satellite in its colour over the samples where it is visible,
// each segment labelled with its PRN as the variant says.
void DrawSvCurves(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout,
                  const SvCurveVariant& variant);
