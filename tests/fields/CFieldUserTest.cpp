#include "FieldKeyboard.h"

#include "fields/CFieldUser.h"
#include "fields/CUFieldReal.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const CUFieldReal& Number(const CFieldUser& field)
{
    return dynamic_cast<const CUFieldReal&>(*field.SubField(0));
}

TEST(CFieldUser, SetUnitRewritesNumberUnitAndRange)
{
    CFieldUser field;
    std::string unit = "ftx";
    field.SetUnit(0.3048, unit, 2);
    EXPECT_EQ(unit, "ft"); // shortened in place
    EXPECT_EQ(field.Display(), "           0.00 ft");
    EXPECT_EQ(field.Scale(), 0.3048);
    EXPECT_EQ(Number(field).Point(), 12);
    EXPECT_EQ(Number(field).Min(), -1e11);
    EXPECT_EQ(Number(field).Max(), 1e11);

    field.SetValue(0.3048);
    EXPECT_EQ(field.Display(), "           1.00 ft");
    FieldKeyboard keys(field);
    EXPECT_TRUE(keys.TypeAt(13, "5"));
    EXPECT_EQ(field.Display(), "           1.50 ft");
    EXPECT_DOUBLE_EQ(field.GetValue(), 1.5 * 0.3048);
}

TEST(CFieldUser, DecimalsAreCutToTwelve)
{
    CFieldUser field;
    std::string unit = "m";
    field.SetUnit(1, unit, 20);
    EXPECT_EQ(field.Display(), " 0.000000000000 m ");
    EXPECT_EQ(Number(field).Decimals(), 12);
    EXPECT_EQ(Number(field).Max(), 10);
}

TEST(CFieldUser, NoDecimalsLeavesAWholeNumber)
{
    CFieldUser field;
    std::string unit = "µm";
    field.SetUnit(1e-6, unit, 0);
    EXPECT_EQ(unit, "µm");
    EXPECT_EQ(field.DisplayUtf8(), "              0 µm");
    EXPECT_EQ(field.Display()[16], '\xB5');
    FieldKeyboard keys(field);
    EXPECT_TRUE(keys.TypeAt(13, "42"));
    EXPECT_EQ(field.DisplayUtf8(), "             42 µm");
    EXPECT_DOUBLE_EQ(field.GetValue(), 42e-6);
    EXPECT_FALSE(keys.TypeAt(14, "."));
}

TEST(CFieldUser, AShorterUnitClearsTheLongerOne)
{
    CFieldUser field;
    std::string millimetres = "mm";
    field.SetUnit(0.001, millimetres, 3);
    EXPECT_EQ(field.Display(), "          0.000 mm");
    std::string metres = "m";
    field.SetUnit(1, metres, 3);
    EXPECT_EQ(field.Display(), "          0.000 m ");
    std::string euro = "€x";
    field.SetUnit(1, euro, 3);
    EXPECT_EQ(euro, "€x");
    EXPECT_EQ(field.Display(), "          0.000 ?x");
}

} // namespace
