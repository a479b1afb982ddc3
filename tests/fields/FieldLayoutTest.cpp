#include "base/AngleUnits.h"
#include "fields/CFieldUint.h"
#include "fields/CFieldUser.h"
#include "fields/CUFieldReal.h"
#include "fields/FieldKinds.h"
#include "fields/FieldText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

struct Stretch {
    int start;
    int end;
};

struct KindLayout {
    FieldKind kind;
    const char* className;
    std::string display; // UTF-8
    std::string layout;
    double scale;
    std::vector<Stretch> subFields;
};

const std::vector<KindLayout> kLayouts = {
    {FieldKind::Lat,
     "CFieldLat",
     "   0° 0' 0.0000\"W ",
     "0000000000.00000W ",
     kRadiansPerDegree,
     {{2, 3}, {5, 6}, {8, 14}, {16, 16}}},
    {FieldKind::Long,
     "CFieldLong",
     "   0° 0' 0.0000\"W ",
     "0000000000.00000W ",
     kRadiansPerDegree,
     {{1, 3}, {5, 6}, {8, 14}, {16, 16}}},
    {FieldKind::Alt, "CFieldAlt", "          0.000 m ", "00000000000.000 m ", 1, {{5, 14}}},
    {FieldKind::Date,
     "CFieldDate",
     "  oct 18, 1944    ",
     "  www 00, 0000    ",
     1,
     {{2, 4}, {6, 7}, {10, 13}}},
    {FieldKind::Time,
     "CFieldTime",
     "    0h 0m 0s      ",
     "00000h00m00s      ",
     3600,
     {{3, 4}, {6, 7}, {9, 10}}},
    {FieldKind::Xm, "CFieldXm", "          0.000 m ", "00000000000.000 mm", 1, {{1, 14}}},
    {FieldKind::Scale, "CFieldScale", "  1.000000000000  ", "000.000000000000  ", 1, {{2, 15}}},
    {FieldKind::Skew,
     "CFieldSkew",
     "   0° 0' 0.0000\"  ",
     "0000000000.0000\"  ",
     kRadiansPerDegree,
     {{1, 3}, {5, 6}, {8, 14}}},
    {FieldKind::Rot, "CFieldRot", "        0.000000 \" ", "000000000.000000 \" ", 1, {{2, 15}}},
    {FieldKind::User, "CFieldUser", "          0.000 m ", "000000000000000 mm", 1, {{1, 14}}},
    {FieldKind::Elev, "CFieldElev", "          5.0 °   ", "00000000000.0000  ", 1, {{8, 12}}},
};

TEST(FieldLayout, EveryKindStartsWithItsDisplayTemplateAndSubFields)
{
    for (const KindLayout& expected : kLayouts) {
        SCOPED_TRACE(expected.className);
        const auto field = CreateField(expected.kind);
        ASSERT_NE(field, nullptr);
        EXPECT_NE(std::string(typeid(*field).name()).find(expected.className), std::string::npos);
        EXPECT_EQ(field->DisplayUtf8(), expected.display);
        EXPECT_EQ(field->Template(), expected.layout);
        const std::size_t length = expected.kind == FieldKind::Rot ? 19 : 18;
        EXPECT_EQ(field->Display().size(), length);
        EXPECT_EQ(field->Template().size(), length);
        EXPECT_EQ(field->Scale(), expected.scale);
        EXPECT_EQ(field->GetValue(), 0.0);
        ASSERT_EQ(field->Count(), static_cast<int>(expected.subFields.size()));
        for (int index = 0; index < field->Count(); ++index) {
            EXPECT_EQ(field->SubField(index)->Start(), expected.subFields[index].start) << index;
            EXPECT_EQ(field->SubField(index)->End(), expected.subFields[index].end) << index;
        }
        EXPECT_EQ(field->Caret(), expected.subFields.front().start);
        EXPECT_EQ(field->Current(), 0);
    }
}

TEST(FieldLayout, TheDegreeSignIsOneByteInTheDisplay)
{
    const auto latitude = CreateField(FieldKind::Lat);
    EXPECT_EQ(latitude->Display()[4], kDegreeSign);
    EXPECT_EQ(static_cast<unsigned char>(latitude->Display()[4]), 0xB0);
    EXPECT_EQ(CreateField(FieldKind::Elev)->Display()[14], kDegreeSign);
}

TEST(FieldLayout, RealSubFieldsPutTheirPointWhereTheDisplayHasIt)
{
    for (const KindLayout& expected : kLayouts) {
        SCOPED_TRACE(expected.className);
        const auto field = CreateField(expected.kind);
        for (int index = 0; index < field->Count(); ++index) {
            if (const auto* real = dynamic_cast<const CUFieldReal*>(field->SubField(index))) {
                EXPECT_EQ(real->Point(), real->End() - real->Decimals());
                EXPECT_EQ(field->At(real->Point()), '.');
                // The user unit's template has no point: SetUnit moves it.
                if (expected.kind != FieldKind::User) {
                    EXPECT_EQ(field->Template()[real->Point()], '.');
                }
            }
        }
    }
}

TEST(FieldLayout, KindsOutsideTheTableMakeNoField)
{
    EXPECT_EQ(CreateField(-1), nullptr);
    EXPECT_EQ(CreateField(12), nullptr);
    const auto plain = CreateField(FieldKind::Plain);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Count(), 0);
    EXPECT_TRUE(plain->Display().empty());
}

TEST(FieldLayout, UintWidthFollowsTheDigitsOfItsMaximum)
{
    struct Row {
        int max;
        std::string display;
    };
    const Row rows[] = {{0, " 0"},   {9, " 0"},     {10, "  0"},
                        {99, "  0"}, {100, "   0"}, {INT_MAX, "          0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.max);
        const CFieldUint field(0, row.max);
        EXPECT_EQ(field.Display(), row.display);
        EXPECT_EQ(field.Template(), std::string(row.display.size(), '0'));
        ASSERT_EQ(field.Count(), 1);
        EXPECT_EQ(field.SubField(0)->Start(), 1);
        EXPECT_EQ(field.SubField(0)->End(), static_cast<int>(row.display.size()) - 1);
    }
    EXPECT_EQ(CFieldUint().Display(), "  0");
}

TEST(FieldLayout, CaretAndCurrentStayInsideTheField)
{
    const auto field = CreateField(FieldKind::Alt);
    field->SetCaret(-3);
    EXPECT_EQ(field->Caret(), 0);
    field->SetCaret(500);
    EXPECT_EQ(field->Caret(), 17);
    field->SetCurrent(7);
    EXPECT_EQ(field->Current(), 0);
    EXPECT_EQ(field->SubField(1), nullptr);
    EXPECT_EQ(field->At(18), '\0');
    EXPECT_EQ(field->At(-1), '\0');
    field->Put(18, 'x');
    field->Put(-1, 'x');
    EXPECT_EQ(field->DisplayUtf8(), "          0.000 m ");
}

} // namespace
