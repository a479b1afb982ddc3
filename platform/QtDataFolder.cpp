/*
 * Collects what ResolveDataFolder decides from: the ZELTPLAN_HOME variable, the program's folder,
 * whether the portable marker beside the executable exists, and the user's application data
 * folder, plus a writability test that creates nothing on disk.
 */
#include "platform/QtDataFolder.h"

#include "document/DataFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

// Asks without creating anything: a missing folder can be written when its parent can.
bool CanWriteFolder(const std::string& folder)
{
    const QFileInfo info(QString::fromStdString(folder));
    if (info.exists())
        return info.isDir() && info.isWritable();
    const QFileInfo parent(info.absolutePath());
    return parent.isDir() && parent.isWritable();
}

} // namespace

std::string QtDataFolder()
{
    // An unset variable reads as an empty string.
    const std::string home = qEnvironmentVariable("ZELTPLAN_HOME").toStdString();
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    const bool portable = QFileInfo::exists(QString::fromStdString(PortableMarkerPath(executable)));
    const std::string user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    return ResolveDataFolder(home, ProgramFolder(executable), portable, user, CanWriteFolder);
}
