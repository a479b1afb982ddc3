#include "platform/UserProfile.h"

#include "document/MemoryProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace
{

// The file the program's settings live in, found without reading it: a QSettings parses its file
// as soon as it exists, so a settings object of a name nothing uses tells the folder.
QString SettingsFilePath()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganization,
                          QStringLiteral("settings-size-probe"));
    return QFileInfo(probe.fileName()).dir().filePath(QString::fromLatin1(kSettingsApplication) + ".conf");
#else
    return {}; // the registry and property lists have no file of this kind
#endif
}

} // namespace

std::unique_ptr<Profile> OpenUserProfile(std::string& problem, QtProfile::FailureReport reportFailure)
{
    const QString path = SettingsFilePath();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists() || file.size() <= kMaxSettingsFileBytes)
        return std::make_unique<QtProfile>(std::move(reportFailure));
    problem = QStringLiteral("the settings file %1 holds %2 MB, far more than any settings; Zeltplan starts "
                             "with the default settings, keeps changes until it ends and leaves the file "
                             "as it is")
                  .arg(QDir::toNativeSeparators(path))
                  .arg(file.size() / (1024 * 1024))
                  .toStdString();
    return std::make_unique<MemoryProfile>();
}
