#include "document/Profile.h"

#include "base/LittleEndian.h"

namespace
{
constexpr std::size_t kDoubleBytes = 8;
}

double GetProfileDouble(Profile& profile, const std::string& section, const std::string& key,
                        double defaultValue)
{
    const auto bytes = profile.GetBinary(section, key);
    if (!bytes || bytes->size() != kDoubleBytes)
        return defaultValue;
    return LittleEndian::ReadF64(bytes->data());
}

void WriteProfileDouble(Profile& profile, const std::string& section, const std::string& key, double value)
{
    std::vector<std::uint8_t> bytes(kDoubleBytes);
    LittleEndian::WriteF64(bytes.data(), value);
    profile.WriteBinary(section, key, bytes);
}
