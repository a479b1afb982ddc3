#include "engine/SymMatrix.h"

#include "res/StringTable.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{

constexpr std::int64_t kMaxBytes = 65535;
constexpr double kPivotLimit = 1e-20;

std::int64_t PackedBytes(std::int64_t n)
{
    return n * (n + 1) / 2 * static_cast<std::int64_t>(sizeof(double));
}

} // namespace

bool SymMatrix::Create(int n, Ui& ui)
{
    Free();
    if (n < 0)
        return false;
    if (PackedBytes(n) > kMaxBytes) {
        ui.StopMessage(LoadString(kIdsMatrixTooBig));
        return false;
    }
    try {
        data_.assign(static_cast<std::size_t>(n) * (n + 1) / 2, 0.0);
        scratch_.assign(data_.size(), 0.0);
    } catch (const std::bad_alloc&) {
        Free();
        ui.StopMessage(LoadString(kIdsCannotAllocateMatrix));
        return false;
    }
    maxDim_ = dim_ = n;
    sizeBytes_ = static_cast<int>(PackedBytes(n));
    return true;
}

bool SymMatrix::SetDim(int n)
{
    if (n < 0 || n > maxDim_)
        return false;
    dim_ = n;
    sizeBytes_ = static_cast<int>(PackedBytes(n));
    return true;
}

void SymMatrix::Zero()
{
    std::fill_n(data_.begin(), ElementCount(), 0.0);
}

void SymMatrix::Free()
{
    std::vector<double>().swap(data_);
    std::vector<double>().swap(scratch_);
    dim_ = maxDim_ = sizeBytes_ = 0;
}

bool SymMatrix::CopyTo(SymMatrix& other) const
{
    if (other.data_.size() < static_cast<std::size_t>(ElementCount()))
        return false;
    std::copy_n(data_.begin(), ElementCount(), other.data_.begin());
    return true;
}

bool SymMatrix::Invert()
{
    return CholeskyFactor() && InvertLower() && MultiplyLowerTransposed();
}

bool SymMatrix::CholeskyFactor()
{
    for (int j = 0; j < dim_; ++j) {
        for (int i = j; i < dim_; ++i) {
            double s = At(i, j);
            for (int k = j - 1; k >= 0; --k)
                s -= At(i, k) * At(j, k);
            if (i == j) {
                if (s < kPivotLimit)
                    return false;
                Ref(j, j) = std::sqrt(std::fabs(s));
            } else {
                if (std::fabs(At(j, j)) <= kPivotLimit)
                    return false;
                Ref(i, j) = s / At(j, j);
            }
        }
    }
    return true;
}

void SymMatrix::TakeScratch()
{
    // Both hold the full packed size; only the first ElementCount() entries are in use.
    data_.swap(scratch_);
}

bool SymMatrix::InvertLower()
{
    // Every entry of the lower triangle is written before it is read.
    if (dim_ > 0 && std::fabs(At(0, 0)) <= kPivotLimit)
        return false;
    for (int j = 0; j < dim_; ++j) {
        Scratch(j, j) = 1 / At(j, j);
        for (int i = 0; i < j; ++i) {
            double s = 0;
            for (int k = i; k < j; ++k)
                s += Scratch(k, i) * At(j, k);
            Scratch(j, i) = -s * Scratch(j, j);
        }
        if (j + 1 < dim_ && std::fabs(At(j + 1, j + 1)) <= kPivotLimit)
            return false;
    }
    TakeScratch();
    return true;
}

bool SymMatrix::MultiplyLowerTransposed()
{
    for (int i = 0; i < dim_; ++i) {
        for (int j = i; j < dim_; ++j) {
            double s = 0;
            for (int k = j; k < dim_; ++k)
                s += At(k, j) * At(k, i);
            Scratch(j, i) = s;
        }
    }
    TakeScratch();
    return true;
}
