/*
 * Makes and checks a per-user folder with POSIX calls; on Windows it accepts any folder.
 */
#include "app/PrivateFolder.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool IsPrivateFolder(const QString& folder)
{
#ifdef Q_OS_WIN
    static_cast<void>(folder);
    return true;
#else
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat info {
    };
    // lstat does not follow links, so a symlink fails S_ISDIR even when it points to a directory.
    return ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
#endif
}
