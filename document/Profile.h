#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The user's settings store: sections of keys holding integers, 8-byte binary values and strings.
class Profile
{
  public:
    virtual ~Profile() = default;
    virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
    virtual std::optional<std::vector<std::uint8_t>> GetBinary(const std::string& section,
                                                               const std::string& key) = 0;
    virtual void WriteBinary(const std::string& section, const std::string& key,
                             const std::vector<std::uint8_t>& value) = 0;
    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) = 0;
    virtual void WriteString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

// A double is stored as its 8 little-endian IEEE bytes; a value of any other length is ignored.
double GetProfileDouble(Profile& profile, const std::string& section, const std::string& key,
                        double defaultValue);
void WriteProfileDouble(Profile& profile, const std::string& section, const std::string& key, double value);
