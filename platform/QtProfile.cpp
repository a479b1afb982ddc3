#include "platform/QtProfile.h"

#include <QByteArray>

namespace
{

QString Path(const std::string& section, const std::string& key)
{
    return QString::fromStdString(section + "/" + key);
}

} // namespace

QtProfile::QtProfile() : settings_(kSettingsOrganization, kSettingsApplication) {}

int QtProfile::GetInt(const std::string& section, const std::string& key, int defaultValue)
{
    // Text-based stores read integers back as strings, so convert rather than ask for the type.
    const QVariant value = settings_.value(Path(section, key));
    bool ok = false;
    const int result = value.toInt(&ok);
    return ok ? result : defaultValue;
}

void QtProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    settings_.setValue(Path(section, key), value);
}

std::optional<std::vector<std::uint8_t>> QtProfile::GetBinary(const std::string& section,
                                                              const std::string& key)
{
    const QVariant value = settings_.value(Path(section, key));
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void QtProfile::WriteBinary(const std::string& section, const std::string& key,
                            const std::vector<std::uint8_t>& value)
{
    settings_.setValue(Path(section, key), QByteArray(reinterpret_cast<const char*>(value.data()),
                                                      static_cast<qsizetype>(value.size())));
}

std::string QtProfile::GetString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue)
{
    const QVariant value = settings_.value(Path(section, key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

void QtProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    settings_.setValue(Path(section, key), QString::fromStdString(value));
}
