#include "engine/DopAccumulator.h"

#include <cmath>

bool DopAccumulator::Create()
{
    count_ = 0;
    result_ = {};
    return matrix_.Create(kMaxPosition, ui_);
}

void DopAccumulator::Begin(bool mode3D)
{
    mode3D_ = mode3D;
    products_.fill(0);
    clocks_.fill({});
    count_ = 0;
    result_ = {};
}

void DopAccumulator::Add(double north, double east, double up, GnssSystem system)
{
    ++count_;
    // The row of the design matrix: minus the line of sight, then 1 in its clock's column.
    const std::array<double, kMaxPosition> h = {-north, -east, -up};
    const int n = PositionUnknowns();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j)
            products_[SymMatrix::PackedIndex(i, j)] += h[i] * h[j];
    }
    ClockSums& clock = clocks_[ReceiverClockOf(system)];
    ++clock.count;
    for (int i = 0; i < n; ++i)
        clock.position[i] += h[i];
}

bool DopAccumulator::CanSolve() const
{
    int satellites = 0;
    int unknowns = PositionUnknowns();
    for (const ClockSums& clock : clocks_) {
        if (Solved(clock)) {
            satellites += clock.count;
            ++unknowns;
        }
    }
    return satellites >= unknowns;
}

bool DopAccumulator::ReduceToPosition()
{
    // The clock columns are one per system time with the satellite count on the diagonal, so the
    // normal matrix reduces to its position block less each clock's share: sum(h h^T) - s s^T / n.
    // A lone satellite's share is its own row, which leaves it out with its clock.
    const int n = PositionUnknowns();
    if (!matrix_.SetDim(n))
        return false;
    matrix_.Zero();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            double share = 0;
            for (const ClockSums& clock : clocks_) {
                if (clock.count > 0)
                    share += clock.position[i] * clock.position[j] / clock.count;
            }
            matrix_.AddAt(i, j, products_[SymMatrix::PackedIndex(i, j)] - share);
        }
    }
    return true;
}

double DopAccumulator::ReferenceClockVariance() const
{
    // The first solved clock's diagonal element of the full inverse: 1/n + s^T Q s / n^2.
    const int n = PositionUnknowns();
    for (const ClockSums& clock : clocks_) {
        if (!Solved(clock))
            continue;
        double sQs = 0;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                sQs += clock.position[i] * matrix_.At(i, j) * clock.position[j];
        }
        const double count = clock.count;
        return 1 / count + sQs / (count * count);
    }
    return 0;
}

void DopAccumulator::End()
{
    if (!CanSolve() || !ReduceToPosition())
        return;
    if (!matrix_.Invert()) {
        result_ = {};
        return;
    }
    const double qNorth = matrix_.At(0, 0);
    const double qEast = matrix_.At(1, 1);
    const double qUp = mode3D_ ? matrix_.At(2, 2) : 0;
    const double qClock = ReferenceClockVariance();
    result_.hdop = std::sqrt(qNorth + qEast);
    result_.pdop = std::sqrt(qNorth + qEast + qUp);
    result_.vdop = std::sqrt(qUp);
    result_.tdop = std::sqrt(qClock);
    result_.gdop = std::sqrt(qNorth + qEast + qUp + qClock);
}
