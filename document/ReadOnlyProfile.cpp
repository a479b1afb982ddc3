#include "document/ReadOnlyProfile.h"

bool ReadOnlyProfile::Written(const std::string& section, const std::string& key) const
{
    return written_.Values().contains({section, key});
}

int ReadOnlyProfile::GetInt(const std::string& section, const std::string& key, int defaultValue)
{
    return Written(section, key) ? written_.GetInt(section, key, defaultValue)
                                 : stored_.GetInt(section, key, defaultValue);
}

void ReadOnlyProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    written_.WriteInt(section, key, value);
}

std::optional<std::vector<std::uint8_t>> ReadOnlyProfile::GetBinary(const std::string& section,
                                                                    const std::string& key)
{
    return Written(section, key) ? written_.GetBinary(section, key) : stored_.GetBinary(section, key);
}

void ReadOnlyProfile::WriteBinary(const std::string& section, const std::string& key,
                                  const std::vector<std::uint8_t>& value)
{
    written_.WriteBinary(section, key, value);
}

std::string ReadOnlyProfile::GetString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue)
{
    return Written(section, key) ? written_.GetString(section, key, defaultValue)
                                 : stored_.GetString(section, key, defaultValue);
}

void ReadOnlyProfile::WriteString(const std::string& section, const std::string& key,
                                  const std::string& value)
{
    written_.WriteString(section, key, value);
}
