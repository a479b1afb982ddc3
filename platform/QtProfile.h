#pragma once

#include "document/Profile.h"

#include <QSettings>
#include <QTimer>

#include <functional>
#include <string>

// Where QSettings keeps the program's settings: the registry key's company and application.
inline constexpr const char* kSettingsOrganization = "QRNT";
inline constexpr const char* kSettingsApplication = "Zeltplan";

// The settings profile on QSettings("QRNT", "Zeltplan"): integers as int, doubles as 8-byte
// QByteArray values, strings as strings. Writes are saved once the event loop runs again, and the
// first save that fails is reported with its words.
class QtProfile : public Profile
{
  public:
    using FailureReport = std::function<void(const std::string& text)>;

    explicit QtProfile(FailureReport reportFailure = {});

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
    void Written();
    void Save();

    QSettings settings_;
    QTimer saveTimer_;
    FailureReport reportFailure_;
    bool failureReported_ = false;
};
