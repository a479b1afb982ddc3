/*
 * Checks MulDiv(number, numerator, denominator) against hand-worked rows. Results round to the
 * nearest value, with halves going away from zero whatever the signs. The product is kept at full
 * width before the division. A zero denominator, or a quotient that does not fit an int, gives -1.
 */
#include "views/MulDiv.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

struct MulDivRow {
    int number;
    int numerator;
    int denominator;
    int expected;
};

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

} // namespace

TEST(MulDiv, RoundsToTheNearestWithHalvesAwayFromZero)
{
    const MulDivRow rows[] = {
        {10, 3, 4, 8},        // 7.5
        {-10, 3, 4, -8},      // -7.5
        {10, -3, 4, -8},      // -7.5
        {10, 3, -4, -8},      // -7.5
        {-10, -3, 4, 8},      // 7.5
        {-10, 3, -4, 8},      // 7.5
        {1, 1, 2, 1},         // 0.5
        {-1, 1, 2, -1},       // -0.5
        {7, 1, 3, 2},         // 2.33
        {8, 1, 3, 3},         // 2.67
        {-7, 1, 3, -2},       // -2.33
        {-8, 1, 3, -3},       // -2.67
        {9, 1, 10, 1},        // 0.9
        {4, 1, 10, 0},        // 0.4
        {0, 7, -3, 0},        // zero stays zero
        {1000, 96, 2540, 38}, // 37.8: a millimetre scale at 96 pixels per inch
    };
    for (const MulDivRow& row : rows)
        EXPECT_EQ(MulDiv(row.number, row.numerator, row.denominator), row.expected)
            << row.number << " * " << row.numerator << " / " << row.denominator;
}

TEST(MulDiv, KeepsTheFullProductBeforeDividing)
{
    EXPECT_EQ(MulDiv(kMax, kMax, kMax), kMax);
    EXPECT_EQ(MulDiv(kMin, kMax, kMax), kMin);
    // 26,000,000 x 9480 is 246,480,000,000, far past 32 bits, yet divided by 6,000,000 it gives
    // exactly 41080.
    EXPECT_EQ(MulDiv(26'000'000, 9480, 6'000'000), 41080);
    // kMin x -1 is 2^31, one past kMax, but halved it is 2^30 and fits; with a denominator of 1 it
    // does not fit, hence the -1 below.
    EXPECT_EQ(MulDiv(kMin, -1, 2), 1073741824);
}

TEST(MulDiv, FailsWithMinusOne)
{
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(0, 5, 0), -1);
    EXPECT_EQ(MulDiv(kMax, 2, 1), -1); // beyond 32 bits
    EXPECT_EQ(MulDiv(kMin, -1, 1), -1);
    EXPECT_EQ(MulDiv(kMin, 1, -1), -1);
}
