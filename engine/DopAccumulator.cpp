#include "engine/DopAccumulator.h"

#include <cmath>

bool DopAccumulator::Create()
{
    count_ = 0;
    result_ = {};
    return matrix_.Create(kMaxPosition + kReceiverClockCount, ui_);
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

bool DopAccumulator::BuildNormalMatrix()
{
    const int n = PositionUnknowns();
    int solved = 0;
    for (const ClockSums& clock : clocks_)
        solved += Solved(clock) ? 1 : 0;
    if (!matrix_.SetDim(n + solved))
        return false;
    matrix_.Zero();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j)
            matrix_.AddAt(i, j, products_[SymMatrix::PackedIndex(i, j)]);
    }
    int column = n;
    for (const ClockSums& clock : clocks_) {
        if (!Solved(clock)) {
            // A lone satellite leaves with its clock: its position part is the clock's sum.
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j <= i; ++j)
                    matrix_.AddAt(i, j, -clock.position[i] * clock.position[j]);
            }
            continue;
        }
        for (int i = 0; i < n; ++i)
            matrix_.AddAt(column, i, clock.position[i]);
        matrix_.AddAt(column, column, clock.count);
        ++column;
    }
    return true;
}

void DopAccumulator::FillResult(int clockColumn)
{
    const double qNorth = matrix_.At(0, 0);
    const double qEast = matrix_.At(1, 1);
    const double qUp = mode3D_ ? matrix_.At(2, 2) : 0;
    const double qClock = matrix_.At(clockColumn, clockColumn);
    result_.hdop = std::sqrt(qNorth + qEast);
    result_.pdop = std::sqrt(qNorth + qEast + qUp);
    result_.vdop = std::sqrt(qUp);
    result_.tdop = std::sqrt(qClock);
    result_.gdop = std::sqrt(qNorth + qEast + qUp + qClock);
}

void DopAccumulator::End()
{
    if (!CanSolve() || !BuildNormalMatrix())
        return;
    if (!matrix_.Invert()) {
        result_ = {};
        return;
    }
    FillResult(PositionUnknowns());
}
