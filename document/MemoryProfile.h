/*
 * Declares a Profile held entirely in memory, with every value in one ordered map from a (section,
 * key) pair to a variant of int, bytes or string.
 */
#pragma once

#include "document/Profile.h"

#include <map>
#include <utility>
#include <variant>

// A profile held in memory: the tests' profile, and the base of a read-only view of a stored one.
class MemoryProfile : public Profile
{
  public:
    using Value = std::variant<int, std::vector<std::uint8_t>, std::string>;

    int GetInt(const std::string& section, const std::string& key, int defaultValue) override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;
    std::optional<std::vector<std::uint8_t>> GetBinary(const std::string& section,
                                                       const std::string& key) override;
    void WriteBinary(const std::string& section, const std::string& key,
                     const std::vector<std::uint8_t>& value) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;

    // Exposes the whole map read-only, ordered by section and then key.
    const std::map<std::pair<std::string, std::string>, Value>& Values() const { return values_; }

  private:
    // One entry per section and key; the type the variant holds is that of the last Write call for
    // that pair.
    std::map<std::pair<std::string, std::string>, Value> values_;
};
