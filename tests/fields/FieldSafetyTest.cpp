#include "FieldKeyboard.h"

#include "fields/CFieldUint.h"
#include "fields/FieldKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct Maker {
    std::string name;
    std::function<std::unique_ptr<CField>()> make;
};

std::vector<Maker> EveryKind()
{
    std::vector<Maker> makers;
    for (int kind = 1; kind < kFieldKindCount; ++kind)
        makers.push_back({"kind " + std::to_string(kind), [kind] { return CreateField(kind); }});
    makers.push_back({"uint", [] { return std::make_unique<CFieldUint>(); }});
    makers.push_back({"signed uint", [] { return std::make_unique<CFieldUint>(-500, 500); }});
    return makers;
}

bool InSomeSubField(const CField& field, int position)
{
    for (int index = 0; index < field.Count(); ++index) {
        const CUField& subField = *field.SubField(index);
        if (position >= subField.Start() && position <= subField.End())
            return true;
    }
    return false;
}

// Positions outside every sub-field never change, and a refused keystroke leaves the display as
// it was: whatever byte is typed, wherever the caret is and whichever sub-field is current.
TEST(FieldSafety, AnyByteAnywhereKeepsFixedCharactersAndUndoesRefusals)
{
    for (const Maker& maker : EveryKind()) {
        SCOPED_TRACE(maker.name);
        const auto field = maker.make();
        const std::string fixed = field->Display();
        for (int index = 0; index < field->Count(); ++index) {
            for (int position = -1; position <= field->Length(); ++position) {
                for (int byte = 0; byte < 256; ++byte) {
                    field->SetValue(12.34);
                    const std::string before = field->Display();
                    field->SetCaret(position);
                    field->SetCurrent(index);
                    FieldKeyboard keys(*field);
                    const bool accepted = keys.Type(static_cast<char>(byte));
                    const std::string& after = field->Display();
                    ASSERT_EQ(after.size(), fixed.size());
                    if (!accepted) {
                        ASSERT_EQ(after, before) << index << " " << position << " " << byte;
                    }
                    for (int k = 0; k < field->Length(); ++k) {
                        if (!InSomeSubField(*field, k)) {
                            ASSERT_EQ(after[k], fixed[k]) << index << " " << position << " " << byte;
                        }
                    }
                    ASSERT_TRUE(std::isfinite(field->GetValue()));
                }
            }
        }
    }
}

TEST(FieldSafety, ExtremeValuesGiveFullDisplaysOfTheSameLayout)
{
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::denorm_min(),
                             2147483648.0,
                             -2147483649.0,
                             1e15,
                             -1e15};
    for (const Maker& maker : EveryKind()) {
        SCOPED_TRACE(maker.name);
        const auto field = maker.make();
        const std::string fixed = field->Display();
        for (const double value : values) {
            field->SetValue(value);
            const std::string& shown = field->Display();
            ASSERT_EQ(shown.size(), fixed.size()) << value;
            for (int k = 0; k < field->Length(); ++k) {
                const char c = shown[k];
                if (!InSomeSubField(*field, k)) {
                    EXPECT_EQ(c, fixed[k]) << value;
                } else {
                    EXPECT_TRUE(c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') ||
                                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                        << value << " at " << k;
                }
            }
        }
    }
}

} // namespace
