/*
 * Maps kind numbers to field types through a table of factory functions, each returning a new
 * default-constructed field. Both CreateField overloads go through the int version, which checks
 * bounds before indexing the table.
 */
#include "fields/FieldKinds.h"

#include "fields/CFieldAlt.h"
#include "fields/CFieldDate.h"
#include "fields/CFieldElev.h"
#include "fields/CFieldLat.h"
#include "fields/CFieldLong.h"
#include "fields/CFieldRot.h"
#include "fields/CFieldScale.h"
#include "fields/CFieldSkew.h"
#include "fields/CFieldTime.h"
#include "fields/CFieldUser.h"
#include "fields/CFieldXm.h"

#include <array>

namespace
{

using FieldFactory = std::unique_ptr<CField> (*)();

// One instantiation per field type, so the table can hold plain function pointers.
template <class T> std::unique_ptr<CField> Make()
{
    return std::make_unique<T>();
}

// Indexed by kind number.
constexpr std::array<FieldFactory, kFieldKindCount> kFieldFactories = {
    &Make<CField>,     &Make<CFieldLat>,  &Make<CFieldLong>, &Make<CFieldAlt>,
    &Make<CFieldDate>, &Make<CFieldTime>, &Make<CFieldXm>,   &Make<CFieldScale>,
    &Make<CFieldSkew>, &Make<CFieldRot>,  &Make<CFieldUser>, &Make<CFieldElev>,
};

} // namespace

std::unique_ptr<CField> CreateField(int kind)
{
    // Any kind outside 0..kFieldKindCount-1, negative ones included, yields nullptr without
    // touching the table.
    if (kind < 0 || kind >= kFieldKindCount)
        return nullptr;
    return kFieldFactories[static_cast<std::size_t>(kind)]();
}

std::unique_ptr<CField> CreateField(FieldKind kind)
{
    return CreateField(static_cast<int>(kind));
}
