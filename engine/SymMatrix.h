#pragma once

#include "engine/Ui.h"

#include <cstdint>
#include <vector>

// A symmetric matrix of doubles in packed lower-triangular storage: element (i, j), i >= j, lives at
// i(i+1)/2 + j. The storage is made once for `maxDim`; the dimension in use may shrink within it.
class SymMatrix
{
  public:
    static constexpr int PackedIndex(int i, int j)
    {
        return i >= j ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i;
    }

    // Zeroed storage for an n x n matrix. Storage over 65535 bytes, or storage that cannot be had,
    // is refused with a stop message; the matrix then has no storage.
    bool Create(int n, Ui& ui);
    // False when n exceeds the dimension the storage was made for.
    bool SetDim(int n);
    void Zero();
    void Free();

    void AddAt(int i, int j, double v) { data_[PackedIndex(i, j)] += v; }
    double At(int i, int j) const { return data_[PackedIndex(i, j)]; }
    // Copies the elements in use into `other`; false when its storage is smaller.
    bool CopyTo(SymMatrix& other) const;

    int Dim() const { return dim_; }
    int MaxDim() const { return maxDim_; }
    int SizeBytes() const { return sizeBytes_; }

    // In place inverse of a positive definite matrix by its Cholesky factor: L L^T = A, then L^-1,
    // then A^-1 = L^-T L^-1. False for a singular or indefinite matrix; the contents are then
    // undefined. The steps work in scratch storage made with the matrix, so that no inversion
    // allocates.
    bool Invert();
    bool CholeskyFactor();
    bool InvertLower();
    bool MultiplyLowerTransposed();

  private:
    double& Ref(int i, int j) { return data_[PackedIndex(i, j)]; }
    double& Scratch(int i, int j) { return scratch_[PackedIndex(i, j)]; }
    int ElementCount() const { return dim_ * (dim_ + 1) / 2; }
    // Zeroes the scratch elements in use; the result then goes back into the matrix.
    void TakeScratch();

    int dim_ = 0;
    int maxDim_ = 0;
    int sizeBytes_ = 0;
    std::vector<double> data_;
    std::vector<double> scratch_;
};
