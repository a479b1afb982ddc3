#pragma once

#include <cmath>
#include <cstdint>

// The operations a kernel written over an ops policy uses, on one double at a time with the standard
// library's mathematics. The SIMD policy of each target offers the same names on vectors of doubles,
// so that one text of a kernel serves both.
struct ScalarOps {
    using V = double;
    using M = bool;
    using Index = std::int64_t; // of a record in an array

    static constexpr int Lanes() { return 1; }
    static V Set(double x) { return x; }
    static V Load(const double* p) { return *p; }
    static void Store(V v, double* p) { *p = v; }
    // The record index at p, and the field of that record.
    template <class Record> static Index RecordIndex(const std::int64_t* p) { return *p; }
    template <class Record> static V Term(const Record* records, double Record::*field, Index i)
    {
        return records[i].*field;
    }

    static V Add(V a, V b) { return a + b; }
    static V Sub(V a, V b) { return a - b; }
    static V Mul(V a, V b) { return a * b; }
    static V Div(V a, V b) { return a / b; }
    static V MulAdd(V a, V b, V c) { return a * b + c; }
    static V MulSub(V a, V b, V c) { return a * b - c; }
    static V NegMulAdd(V a, V b, V c) { return c - a * b; }

    static V Sqrt(V a) { return std::sqrt(a); }
    static V Trunc(V a) { return std::trunc(a); }
    static V Round(V a) { return std::nearbyint(a); } // to the nearest, ties to even
    static V Floor(V a) { return std::floor(a); }
    static V Abs(V a) { return std::fabs(a); }

    static M Lt(V a, V b) { return a < b; }
    static M Eq(V a, V b) { return a == b; }
    static bool AllEqual(V a, V b) { return a == b; }
    static V IfThenElse(M m, V yes, V no) { return m ? yes : no; }
};
