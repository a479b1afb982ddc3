#include "FieldKeyboard.h"

#include "fields/CFieldAlt.h"
#include "fields/CFieldUint.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// One keystroke into a number: the value shown before, where the byte is typed, and what follows.
struct Keystroke {
    double before;
    int position;
    char typed;
    bool accepted;
    const char* after; // the display after the keystroke (unchanged when refused)
    double value;      // the value after the keystroke
    int caret;         // where a refusal leaves the caret; -1: not checked
};

void ExpectKeystrokes(CField& field, const Keystroke* rows, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k) {
        const Keystroke& row = rows[k];
        SCOPED_TRACE(testing::Message() << row.before << " '" << row.typed << "' at " << row.position);
        field.SetValue(row.before);
        FieldKeyboard keys(field);
        keys.Click(row.position);
        EXPECT_EQ(keys.Type(row.typed), row.accepted);
        EXPECT_EQ(field.Display(), row.after);
        EXPECT_EQ(field.GetValue(), row.value);
        if (row.caret >= 0) {
            EXPECT_EQ(field.Caret(), row.caret);
        }
    }
}

// The integer stretch on positions 1..5 of a count in -9999..99999.
TEST(NumberNormalisation, IntegerStretch)
{
    const Keystroke rows[] = {
        {12, 3, '-', true, "   -12", -12, -1},
        {12, 2, '-', true, "  -112", -112, -1}, // a minus before a gap makes it "-1"
        {12, 3, '+', true, "    12", 12, -1},   // leading plus signs and zeros become blanks
        {12, 1, '0', true, "    12", 12, -1},
        {12, 1, '5', true, " 50012", 50012, -1}, // gaps after the first digit become zeros
        {12, 6, ' ', true, "    10", 10, -1},
        {12, 6, '-', true, "    10", 10, -1},
        {-5, 5, '-', true, "     0", 0, -1}, // "--" on the last two positions: a bare 0
        {7, 4, '-', true, "    -7", -7, -1},
        {0, 5, ' ', true, "     0", 0, -1},
        {0, 1, '0', true, "     0", 0, -1},
        {12, 5, 'x', false, "    12", 12, 5},
        {12, 4, '.', false, "    12", 12, 4}, // not a number's first character
        {0, 5, 'x', false, "     0", 0, 5},
        {0, 5, '\xB0', false, "     0", 0, 5},
    };
    CFieldUint field(-9999, 99999);
    ExpectKeystrokes(field, rows, std::size(rows));
}

TEST(NumberNormalisation, IntegerOutOfRangeIsKeptAsTypedAndShownRefused)
{
    CFieldUint field(10, 50);
    field.SetValue(20);
    FieldKeyboard keys(field);
    EXPECT_TRUE(keys.TypeAt(1, "9"));
    EXPECT_EQ(field.Display(), " 90");
    EXPECT_EQ(field.GetValue(), 90);
    EXPECT_FALSE(field.InRange());
    ASSERT_TRUE(field.Refusal().has_value());
    EXPECT_EQ(field.Refusal()->low, "10");
    EXPECT_EQ(field.Refusal()->high, "50");
    EXPECT_EQ(keys.ui.beeps, 0);
    EXPECT_TRUE(keys.TypeAt(1, "0")); // "00" reads 0
    EXPECT_EQ(field.Display(), "  0");
    EXPECT_FALSE(field.InRange());
    EXPECT_TRUE(keys.TypeAt(1, "3"));
    EXPECT_EQ(field.GetValue(), 30);
    EXPECT_TRUE(field.InRange());
    EXPECT_FALSE(field.Refusal().has_value());
    EXPECT_EQ(keys.ui.beeps, 0);
}

TEST(NumberNormalisation, OnePositionHoldsOneDigit)
{
    const Keystroke rows[] = {
        {4, 1, ' ', true, " 0", 0, -1},
        {4, 1, '7', true, " 7", 7, -1},
        {4, 1, '-', false, " 4", 4, -1},
        {4, 1, 'x', false, " 4", 4, -1},
    };
    CFieldUint field(0, 9);
    ExpectKeystrokes(field, rows, std::size(rows));
}

// The altitude: positions 5..14, the point on 11, three decimals, -999.999..9999.999.
TEST(NumberNormalisation, RealStretch)
{
    const Keystroke rows[] = {
        // "--" in front of the point: the zero keeps its minus while the fraction is not zero.
        {-5.25, 10, '-', true, "         -0.250 m ", -0.25, -1},
        {-5, 10, '-', true, "          0.000 m ", 0, -1},
        // A sign right before the point reads as a sign of the fraction.
        {5.25, 10, '-', true, "         -0.250 m ", -0.25, -1},
        {5.25, 10, '+', true, "          0.250 m ", 0.25, -1},
        {5.25, 13, ' ', true, "          5.200 m ", 5.2, -1},
        {5.25, 12, '7', true, "          5.750 m ", 5.75, -1},
        {5.25, 14, 'x', false, "          5.250 m ", 5.25, 14},
        {5.25, 13, '-', false, "          5.250 m ", 5.25, 13},
        {5.25, 8, '.', false, "          5.250 m ", 5.25, 8},
    };
    CFieldAlt field;
    ExpectKeystrokes(field, rows, std::size(rows));
}

TEST(NumberNormalisation, RealOutOfRangeIsKeptAsTypedAndShownRefused)
{
    CFieldAlt field;
    field.SetValue(999);
    FieldKeyboard keys(field);
    EXPECT_TRUE(keys.TypeAt(6, "9")); // " 9 999" reads 90999
    EXPECT_EQ(field.Display(), "      90999.000 m ");
    EXPECT_EQ(field.GetValue(), 90999);
    ASSERT_TRUE(field.Refusal().has_value());
    EXPECT_EQ(field.Refusal()->low, "-999.999 m");
    EXPECT_EQ(field.Refusal()->high, "9999.999 m");
    EXPECT_EQ(keys.ui.beeps, 0);

    field.SetValue(-999);
    EXPECT_TRUE(field.InRange());
    EXPECT_TRUE(keys.TypeAt(6, "-")); // " --999" becomes -1999
    EXPECT_EQ(field.Display(), "      -1999.000 m ");
    EXPECT_FALSE(field.InRange());
    EXPECT_EQ(keys.ui.beeps, 0);
}

TEST(NumberNormalisation, TheCaretStepsOverThePoint)
{
    CFieldAlt field;
    CUField& number = *field.SubField(0);
    field.SetCaret(10);
    EXPECT_TRUE(number.CaretRight());
    EXPECT_EQ(field.Caret(), 12);
    EXPECT_TRUE(number.CaretLeft());
    EXPECT_EQ(field.Caret(), 10);
    field.SetCaret(11);
    EXPECT_FALSE(number.HasCaret());
    field.SetCaret(14);
    EXPECT_TRUE(number.HasCaret());
    EXPECT_FALSE(number.CaretRight());
    EXPECT_EQ(field.Caret(), 14);
    field.SetCaret(5);
    EXPECT_FALSE(number.CaretLeft());
    EXPECT_EQ(field.Caret(), 5);

    // A keystroke on the point itself is refused.
    FieldKeyboard keys(field);
    field.SetCaret(11);
    EXPECT_FALSE(keys.Type('5'));
    EXPECT_EQ(field.Display(), "          0.000 m ");
}

TEST(NumberNormalisation, IntegerCaretMovesStopAtTheEdges)
{
    CFieldUint field(0, 999);
    CUField& count = *field.SubField(0);
    EXPECT_EQ(field.Caret(), 1);
    EXPECT_FALSE(count.CaretLeft());
    EXPECT_TRUE(count.CaretRight());
    EXPECT_TRUE(count.CaretRight());
    EXPECT_EQ(field.Caret(), 3);
    EXPECT_FALSE(count.CaretRight());
    field.SetCaret(0);
    EXPECT_FALSE(count.HasCaret());
}

} // namespace
