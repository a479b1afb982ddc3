#pragma once

#include "almanac/SatelliteId.h"
#include "engine/DopResult.h"
#include "engine/ReceiverClock.h"
#include "engine/SymMatrix.h"
#include "engine/Ui.h"

#include <array>

// The normal matrix of one instant's geometry, built one satellite at a time and inverted into the
// DOP values. 3D+T solves north, east, up and one receiver clock per system time in view; 2D+T holds
// the height and solves north, east and the clocks. A clock seen by a single satellite would take
// that satellite's range whole and leave the rest unchanged, so such a clock and its satellite are
// left out. TDOP is the first solved clock's (GPS when GPS is solved); the other clocks are offsets
// from it, as a receiver reports them, so GDOP^2 = PDOP^2 + TDOP^2 in both modes.
class DopAccumulator
{
  public:
    explicit DopAccumulator(Ui& ui) : ui_(ui) {}

    // The storage of the position block, made once and reused by every instant.
    bool Create();
    void Free() { matrix_.Free(); }

    // Starts an instant: clears the sums, the count and the result.
    void Begin(bool mode3D);
    // Adds a satellite of `system` by its unit line of sight in the local frame.
    void Add(double north, double east, double up, GnssSystem system);
    // Whether the solved satellites are at least as many as the unknowns.
    bool CanSolve() const;
    // Inverts and fills the result when CanSolve; a singular geometry gives all zeros.
    void End();

    // The satellites added, solved or not.
    int Count() const { return count_; }
    const DopResult& Result() const { return result_; }

  private:
    static constexpr int kMaxPosition = 3;
    static constexpr int kPositionProducts = kMaxPosition * (kMaxPosition + 1) / 2;

    // What the satellites of one receiver clock add to the normal matrix beyond the position block.
    struct ClockSums {
        int count = 0;
        std::array<double, kMaxPosition> position{}; // the sum of the rows' position parts
    };

    int PositionUnknowns() const { return mode3D_ ? 3 : 2; }
    static bool Solved(const ClockSums& clock) { return clock.count > 1; }
    // The normal matrix reduced to the position unknowns, in `matrix_`; false when storage is short.
    bool ReduceToPosition();
    // The first solved clock's variance, from the inverted position block.
    double ReferenceClockVariance() const;

    Ui& ui_;
    SymMatrix matrix_;
    bool mode3D_ = true;
    int count_ = 0;
    // The packed lower triangle of the position block over every satellite added.
    std::array<double, kPositionProducts> products_{};
    std::array<ClockSums, kReceiverClockCount> clocks_{};
    DopResult result_;
};
