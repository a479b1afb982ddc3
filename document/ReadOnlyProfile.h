#pragma once

#include "document/MemoryProfile.h"

// Reads a stored profile and keeps every write in memory, so that a run can change its settings
// without changing the user's.
class ReadOnlyProfile : public Profile
{
  public:
    explicit ReadOnlyProfile(Profile& stored) : stored_(stored) {}

    int GetInt(const std::string& section, const std::string& key, int defaultValue) override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;
    std::optional<std::vector<std::uint8_t>> GetBinary(const std::string& section,
                                                       const std::string& key) override;
    void WriteBinary(const std::string& section, const std::string& key,
                     const std::vector<std::uint8_t>& value) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;

  private:
    bool Written(const std::string& section, const std::string& key) const;

    Profile& stored_;
    MemoryProfile written_;
};
