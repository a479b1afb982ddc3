#pragma once

#include "fields/CField.h"

#include <memory>

// Field kind numbers, as FormatFieldValue and the dialogs name them.
enum class FieldKind {
    Plain = 0,
    Lat = 1,
    Long = 2,
    Alt = 3,
    Date = 4,
    Time = 5,
    Xm = 6,
    Scale = 7,
    Skew = 8,
    Rot = 9,
    User = 10,
    Elev = 11,
};

inline constexpr int kFieldKindCount = 12;

// A new field of the kind numbered `kind`, made through the kinds table; nullptr outside 0..11.
std::unique_ptr<CField> CreateField(int kind);
std::unique_ptr<CField> CreateField(FieldKind kind);
