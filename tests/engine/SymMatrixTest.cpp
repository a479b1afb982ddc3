#include "engine/SymMatrix.h"

#include "FakeUi.h"
#include "GaussJordan.h"

#include <gtest/gtest.h>

namespace
{

constexpr double kInverseTolerance = 1e-12;

TEST(SymMatrixTest, PackedDiagonalIndices)
{
    EXPECT_EQ(SymMatrix::PackedIndex(0, 0), 0);
    EXPECT_EQ(SymMatrix::PackedIndex(1, 1), 2);
    EXPECT_EQ(SymMatrix::PackedIndex(2, 2), 5);
    EXPECT_EQ(SymMatrix::PackedIndex(3, 3), 9);
    EXPECT_EQ(SymMatrix::PackedIndex(3, 1), 7);
    EXPECT_EQ(SymMatrix::PackedIndex(1, 3), 7);
}

TEST(SymMatrixTest, CreateRefusesOver65535Bytes)
{
    FakeUi ui;
    SymMatrix m;
    EXPECT_TRUE(m.Create(127, ui));
    EXPECT_EQ(m.SizeBytes(), 65024);
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_FALSE(m.Create(128, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Matrix Size too Big !");
    EXPECT_EQ(m.MaxDim(), 0);
    EXPECT_FALSE(m.SetDim(1));
}

TEST(SymMatrixTest, DimensionShrinksWithinStorage)
{
    FakeUi ui;
    SymMatrix m;
    ASSERT_TRUE(m.Create(4, ui));
    EXPECT_EQ(m.SizeBytes(), 80);
    EXPECT_TRUE(m.SetDim(3));
    EXPECT_EQ(m.SizeBytes(), 48);
    EXPECT_FALSE(m.SetDim(5));
    EXPECT_EQ(m.Dim(), 3);
    EXPECT_TRUE(m.SetDim(4));

    m.AddAt(3, 0, 2.5);
    m.AddAt(0, 3, 1.0);
    EXPECT_EQ(m.At(3, 0), 3.5);
    SymMatrix small;
    ASSERT_TRUE(small.Create(2, ui));
    EXPECT_FALSE(m.CopyTo(small));
    SymMatrix same;
    ASSERT_TRUE(same.Create(4, ui));
    EXPECT_TRUE(m.CopyTo(same));
    EXPECT_EQ(same.At(0, 3), 3.5);
    m.Zero();
    EXPECT_EQ(m.At(3, 0), 0.0);
    m.Free();
    EXPECT_EQ(m.MaxDim(), 0);
}

SymMatrix FromDense(const Dense& a, Ui& ui)
{
    SymMatrix m;
    EXPECT_TRUE(m.Create(static_cast<int>(a.size()), ui));
    for (int i = 0; i < m.Dim(); ++i) {
        for (int j = 0; j <= i; ++j)
            m.AddAt(i, j, a[i][j]);
    }
    return m;
}

TEST(SymMatrixTest, InverseMatchesGaussJordan)
{
    FakeUi ui;
    const Dense cases[] = {
        {{4}},
        {{4, 1, 0.5, 2}, {1, 3, 0.2, 0.1}, {0.5, 0.2, 2, 0.3}, {2, 0.1, 0.3, 5}},
        {{10, -2, 3}, {-2, 6, -1}, {3, -1, 4}},
    };
    for (const Dense& a : cases) {
        SymMatrix m = FromDense(a, ui);
        ASSERT_TRUE(m.Invert());
        const Dense expected = InverseByGaussJordan(a);
        for (int i = 0; i < m.Dim(); ++i) {
            for (int j = 0; j < m.Dim(); ++j)
                EXPECT_NEAR(m.At(i, j), expected[i][j], kInverseTolerance) << i << "," << j;
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(SymMatrixTest, SingularOrIndefiniteFails)
{
    FakeUi ui;
    SymMatrix singular = FromDense({{1, 2}, {2, 4}}, ui);
    EXPECT_FALSE(singular.Invert());
    SymMatrix indefinite = FromDense({{1, 3}, {3, 1}}, ui);
    EXPECT_FALSE(indefinite.Invert());
    SymMatrix zero = FromDense({{0, 0}, {0, 0}}, ui);
    EXPECT_FALSE(zero.Invert());
}

} // namespace
