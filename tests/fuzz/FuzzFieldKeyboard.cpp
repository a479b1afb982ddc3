// Keyboard entry into every kind of value field: clicks, fresh entries and typed bytes from the
// input. Whatever is typed, the field keeps its layout and a finite value, inside its kind's range
// whenever the field says the value is in range.
#include "../fields/FieldKeyboard.h"
#include "fields/FieldKinds.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{

// The value's bounds for the kinds that have them; the others only need a finite value.
bool InKindRange(FieldKind kind, double value)
{
    constexpr double kSlack = 1e-9;
    const auto within = [&](double min, double max) {
        return value >= min - kSlack && value <= max + kSlack;
    };
    switch (kind) {
    case FieldKind::Lat:
        return within(-std::numbers::pi / 2, std::numbers::pi / 2);
    case FieldKind::Long:
        return within(-std::numbers::pi, std::numbers::pi);
    case FieldKind::Skew:
        return within(0, 2 * std::numbers::pi);
    case FieldKind::Time:
        return within(0, 86400);
    case FieldKind::Elev:
        return within(0, 89.9); // degrees
    default:
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto kind = static_cast<FieldKind>(data[0] % kFieldKindCount);
    const auto field = CreateField(kind);
    if (!field)
        __builtin_trap();
    const int length = field->Length();
    if (length == 0) // the plain kind has no text to type into
        return 0;
    FieldKeyboard keys(*field);
    // A byte 0xFF announces a click on the position given by the next byte, 0xFE starts or ends a
    // fresh entry; every other byte is typed, a separator moving on as the field window does.
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF && i + 1 < size) {
            keys.Click(data[++i] % length);
            continue;
        }
        if (data[i] == 0xFE) {
            if (field->Entering())
                field->EndEntry();
            else
                field->BeginEntry();
        } else if (!field->TypeSeparator(static_cast<char>(data[i]))) {
            keys.Type(static_cast<char>(data[i]));
        }
        field->UpdateValue(keys.ui);
        if (field->Length() != length || !std::isfinite(field->GetValue()) ||
            (field->InRange() && !InKindRange(kind, field->GetValue())))
            __builtin_trap();
    }
    return 0;
}
