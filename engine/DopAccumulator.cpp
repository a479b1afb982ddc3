#include "engine/DopAccumulator.h"

#include <array>
#include <cmath>

namespace
{

constexpr int kUnknowns3D = 4;
constexpr int kUnknowns2D = 3;

} // namespace

bool DopAccumulator::Create()
{
    count_ = 0;
    result_ = {};
    return matrix_.Create(kUnknowns3D, ui_);
}

void DopAccumulator::Begin(bool mode3D)
{
    mode3D_ = mode3D;
    const int n = mode3D ? kUnknowns3D : kUnknowns2D;
    ready_ = matrix_.Dim() == n || matrix_.SetDim(n);
    matrix_.Zero();
    sums_.fill(0);
    count_ = 0;
    result_ = {};
}

template <int Dim> void DopAccumulator::AddRow(const double* h)
{
    int index = 0; // i (i + 1) / 2 + j, row after row
    for (int i = 0; i < Dim; ++i) {
        for (int j = 0; j <= i; ++j)
            sums_[index++] += h[i] * h[j];
    }
}

void DopAccumulator::Add(double north, double east, double up)
{
    if (!ready_)
        return;
    ++count_;
    // The row of the design matrix: minus the line of sight, then 1 for the clock.
    if (mode3D_) {
        const double row[kUnknowns3D] = {-north, -east, -up, 1};
        AddRow<kUnknowns3D>(row);
    } else {
        const double row[kUnknowns2D] = {-north, -east, 1};
        AddRow<kUnknowns2D>(row);
    }
}

void DopAccumulator::End()
{
    if (!ready_ || !CanSolve())
        return;
    for (int i = 0; i < matrix_.Dim(); ++i) {
        for (int j = 0; j <= i; ++j)
            matrix_.AddAt(i, j, sums_[SymMatrix::PackedIndex(i, j)]);
    }
    if (!matrix_.Invert()) {
        result_ = {};
        return;
    }
    const double qNorth = matrix_.At(0, 0);
    const double qEast = matrix_.At(1, 1);
    const double q2 = matrix_.At(2, 2); // up in 3D+T, clock in 2D+T
    if (mode3D_) {
        const double qClock = matrix_.At(3, 3);
        result_.gdop = std::sqrt(qNorth + qEast + q2 + qClock);
        result_.pdop = std::sqrt(qNorth + qEast + q2);
        result_.hdop = std::sqrt(qNorth + qEast);
        result_.vdop = std::sqrt(q2);
        result_.tdop = std::sqrt(qClock);
    } else {
        result_.gdop = std::sqrt(qNorth + qEast + q2);
        result_.pdop = std::sqrt(qNorth + qEast);
        result_.hdop = std::sqrt(qNorth + qEast);
        result_.vdop = 0;
        result_.tdop = std::sqrt(q2);
    }
}
