// The widget and window tests need a QApplication; the test list is also read at build time without a
// display, so they run on the offscreen platform, with private runtime and settings folders. Each test runs
// in a process of its own, many at once: each gets a home of its own, where Qt's test mode keeps the settings
// and the data folder.

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    const QTemporaryDir homeDir;
    qputenv("HOME", homeDir.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
