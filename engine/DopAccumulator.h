#pragma once

#include "engine/DopResult.h"
#include "engine/SymMatrix.h"
#include "engine/Ui.h"

#include <array>

// The normal matrix of one instant's geometry, built one satellite at a time and inverted into the
// DOP values. 3D+T solves north, east, up and clock; 2D+T holds the height and solves north, east
// and clock.
class DopAccumulator
{
  public:
    explicit DopAccumulator(Ui& ui) : ui_(ui) {}

    // The 4 x 4 storage, made once and reused by every instant.
    bool Create();
    void Free() { matrix_.Free(); }

    // Starts an instant: clears the matrix, the count and the result.
    void Begin(bool mode3D);
    // Adds a satellite by its unit line of sight in the local frame.
    void Add(double north, double east, double up);
    // Whether enough satellites were added to solve: more than the unknowns' count minus one.
    bool CanSolve() const { return count_ > (mode3D_ ? 3 : 2); }
    // Inverts and fills the result when CanSolve; a singular geometry gives all zeros.
    void End();

    int Count() const { return count_; }
    const DopResult& Result() const { return result_; }

  private:
    static constexpr int kPackedElements3D = 10;
    template <int Dim> void AddRow(const double* h);

    Ui& ui_;
    SymMatrix matrix_;
    bool mode3D_ = true;
    bool ready_ = false; // the storage holds the dimension Begin asked for
    int count_ = 0;
    // The packed lower triangle of the normal matrix, summed here and handed to `matrix_` to solve.
    std::array<double, kPackedElements3D> sums_{};
    DopResult result_;
};
