/*
 * Keeps settings in QSettings under section/key paths. Each write starts a single-shot timer of
 * zero interval, so the writes of one pass of the event loop share one sync once the loop runs
 * again. Save reports only the first failing sync, and only when a callback was given. Reads give
 * the caller's default, or nothing for binary values, when the stored value is missing or of the
 * wrong kind.
 */
#include "platform/QtProfile.h"

#include <QByteArray>
#include <QDir>

#include <utility>

namespace
{

// Section "Window" and key "Left" give the path "Window/Left".
QString Path(const std::string& section, const std::string& key)
{
    return QString::fromStdString(section + "/" + key);
}

} // namespace

QtProfile::QtProfile(FailureReport reportFailure)
    : settings_(kSettingsOrganization, kSettingsApplication), reportFailure_(std::move(reportFailure))
{
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(0);
    QObject::connect(&saveTimer_, &QTimer::timeout, [this] { Save(); });
}

void QtProfile::Written()
{
    // A pending save already takes this write along; starting the timer again would only restart
    // it.
    if (!saveTimer_.isActive())
        saveTimer_.start();
}

void QtProfile::Save()
{
    settings_.sync();
    // Success, an earlier report or no callback all end here, so one profile reports at most once.
    if (settings_.status() == QSettings::NoError || failureReported_ || !reportFailure_)
        return;
    failureReported_ = true;
    const char* reason = settings_.status() == QSettings::AccessError
                             ? "it cannot be written there"
                             : "the file there is not a settings file";
    reportFailure_(QStringLiteral("The settings could not be saved in %1: %2. They last until Zeltplan ends.")
                       .arg(QDir::toNativeSeparators(settings_.fileName()), QString::fromLatin1(reason))
                       .toStdString());
}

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
    Written();
}

std::optional<std::vector<std::uint8_t>> QtProfile::GetBinary(const std::string& section,
                                                              const std::string& key)
{
    const QVariant value = settings_.value(Path(section, key));
    // Only a stored byte array counts; a string or number under the key gives nothing rather than
    // its text's bytes.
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
    Written();
}

std::string QtProfile::GetString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue)
{
    const QVariant value = settings_.value(Path(section, key));
    // An absent key gives the default, but a stored empty string stays empty.
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

void QtProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    settings_.setValue(Path(section, key), QString::fromStdString(value));
    Written();
}
