#pragma once

#include "engine/GlonassHermite.h"
#include "engine/ObservationBlock.h"

#include <array>
#include <cstddef>
#include <limits>

// The interpolation nodes of up to kObservationBlockSize instants, one row per term and one column
// per instant, so that a vector of instants loads each term of its own nodes at once.
struct GlonassNodeRows {
    using Column = ObservationBlock::Column;
    using Axes = std::array<Column, 3>;
    Column fromTime;
    Column span;
    Axes fromPosition;
    Axes fromVelocity;
    Axes fromAcceleration;
    Axes toPosition;
    Axes toVelocity;
    Axes toAcceleration;

    void Set(int column, const GlonassHermiteNode& from, const GlonassHermiteNode& to)
    {
        const auto c = static_cast<std::size_t>(column);
        fromTime[c] = from.t;
        span[c] = to.t - from.t;
        SetNode(c, from, fromPosition, fromVelocity, fromAcceleration);
        SetNode(c, to, toPosition, toVelocity, toAcceleration);
    }

    // No nodes: every term, and so every value, not a number.
    void SetNone(int column)
    {
        constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
        const GlonassHermiteNode none{kNoValue,
                                      {kNoValue, kNoValue, kNoValue, kNoValue, kNoValue, kNoValue},
                                      {kNoValue, kNoValue, kNoValue}};
        Set(column, none, none);
    }

    // Columns (last, until) the same as column `last`.
    void Repeat(int last, int until)
    {
        const auto from = static_cast<std::size_t>(last);
        for (auto c = from + 1; c < static_cast<std::size_t>(until); ++c) {
            fromTime[c] = fromTime[from];
            span[c] = span[from];
            for (Axes* axes : {&fromPosition, &fromVelocity, &fromAcceleration, &toPosition, &toVelocity,
                               &toAcceleration}) {
                for (Column& column : *axes)
                    column[c] = column[from];
            }
        }
    }

  private:
    static void SetNode(std::size_t c, const GlonassHermiteNode& node, Axes& position, Axes& velocity,
                        Axes& acceleration)
    {
        const SatelliteState& s = node.state;
        position[0][c] = s.x;
        position[1][c] = s.y;
        position[2][c] = s.z;
        velocity[0][c] = s.vx;
        velocity[1][c] = s.vy;
        velocity[2][c] = s.vz;
        for (std::size_t axis = 0; axis < 3; ++axis)
            acceleration[axis][c] = node.acceleration[axis];
    }
};
