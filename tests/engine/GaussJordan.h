/*
 * Inverts a dense square matrix by Gauss-Jordan elimination: the same row operations that reduce a
 * copy of the input to the identity turn an identity matrix into the inverse.
 */
#pragma once

#include <cmath>
#include <utility>
#include <vector>

using Dense = std::vector<std::vector<double>>;

// The inverse of a square matrix by Gauss-Jordan elimination with partial pivoting, a method apart
// from the engine's Cholesky inverse.
inline Dense InverseByGaussJordan(Dense a)
{
    const std::size_t n = a.size();
    Dense inverse(n, std::vector<double>(n, 0));
    for (std::size_t i = 0; i < n; ++i)
        inverse[i][i] = 1;
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        }
        // Rows are swapped in both matrices so each row operation acts on the pair alike.
        std::swap(a[col], a[pivot]);
        std::swap(inverse[col], inverse[pivot]);
        const double p = a[col][col];
        for (std::size_t c = 0; c < n; ++c) {
            a[col][c] /= p;
            inverse[col][c] /= p;
        }
        // Clears the pivot column above as well as below the pivot, so no back substitution is
        // needed.
        for (std::size_t r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col];
            for (std::size_t c = 0; c < n; ++c) {
                a[r][c] -= f * a[col][c];
                inverse[r][c] -= f * inverse[col][c];
            }
        }
    }
    return inverse;
}
