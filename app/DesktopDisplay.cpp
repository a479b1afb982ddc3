/*
 * Decides whether the window can open, and lets a PlatformStartGuard replace Qt's message handler
 * with HoldOrFail while the platform starts. While the guard lives, a fatal start-up message ends
 * the run with one line and a chosen status, and other messages are held until the guard is
 * destroyed.
 */
#include "app/DesktopDisplay.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace
{

constexpr const char* kNoDisplayLine =
    "zeltplan: no display to open the window on; --render, --report or --text run without one (see --help)\n";

// The guard's state: a message handler is a plain function.
QtMessageHandler previousHandler = nullptr;
// HoldOrFail is a plain function pointer and cannot carry state, so its state lives at namespace
// scope; each new guard resets it.
int startExitStatus = 0;
QStringList heldMessages;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        ReportNoDisplay();
        // ReportNoDisplay flushes stderr first, because _Exit ends the process without flushing
        // streams or running exit handlers.
        std::_Exit(startExitStatus);
    }
    heldMessages << qFormatLogMessage(type, context, message);
}

} // namespace

bool HasDesktopDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        return false;
    // A list of platforms is tried in turn; one that draws elsewhere does without a display.
    for (const QString& platform : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // For example, "xcb;offscreen" returns true on reaching offscreen, while "xcb;wayland"
        // falls through to false.
        if (!platform.startsWith(QLatin1String("xcb")) && !platform.startsWith(QLatin1String("wayland")))
            return true;
    }
    return false;
#else
    return true;
#endif
}

void ReportNoDisplay()
{
    std::fputs(kNoDisplayLine, stderr);
    std::fflush(stderr);
}

PlatformStartGuard::PlatformStartGuard(int exitStatus)
{
    startExitStatus = exitStatus;
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(HoldOrFail);
}

PlatformStartGuard::~PlatformStartGuard()
{
    // The previous handler is restored before the held messages are printed, each on its own line,
    // so later messages reach it again.
    qInstallMessageHandler(previousHandler);
    for (const QString& message : heldMessages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages.clear();
}
