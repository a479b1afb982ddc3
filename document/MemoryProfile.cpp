/*
 * Keeps profile values in one map keyed by section and key, where each entry holds an int, a byte
 * vector or a string. A getter returns the stored value only when the entry exists and holds the
 * requested type. Otherwise it returns the default or nullopt, so a key last written as a string
 * reads as missing through GetInt.
 */
#include "document/MemoryProfile.h"

namespace
{

template <typename T>
const T* Find(const std::map<std::pair<std::string, std::string>, MemoryProfile::Value>& values,
              const std::string& section, const std::string& key)
{
    const auto found = values.find({section, key});
    // get_if yields nullptr when the entry holds another type, and callers treat that like an
    // absent key.
    return found != values.end() ? std::get_if<T>(&found->second) : nullptr;
}

} // namespace

int MemoryProfile::GetInt(const std::string& section, const std::string& key, int defaultValue)
{
    const int* value = Find<int>(values_, section, key);
    return value != nullptr ? *value : defaultValue;
}

void MemoryProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    // Writing replaces any earlier value under the same section and key, whatever its type.
    values_[{section, key}] = value;
}

std::optional<std::vector<std::uint8_t>> MemoryProfile::GetBinary(const std::string& section,
                                                                  const std::string& key)
{
    const auto* value = Find<std::vector<std::uint8_t>>(values_, section, key);
    if (value == nullptr)
        return std::nullopt;
    // The caller receives its own copy of the bytes.
    return *value;
}

void MemoryProfile::WriteBinary(const std::string& section, const std::string& key,
                                const std::vector<std::uint8_t>& value)
{
    values_[{section, key}] = value;
}

std::string MemoryProfile::GetString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue)
{
    const auto* value = Find<std::string>(values_, section, key);
    return value != nullptr ? *value : defaultValue;
}

void MemoryProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    values_[{section, key}] = value;
}
