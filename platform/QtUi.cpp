/*
 * Shows a critical stop box titled with the program's name over the active window, and beeps.
 */
#include "platform/QtUi.h"

#include "res/StringTable.h"

#include <QApplication>
#include <QMessageBox>

void QtUi::StopMessage(const std::string& text)
{
    QMessageBox::critical(QApplication::activeWindow(), QString::fromUtf8(LoadString(kIdsAppName)),
                          QString::fromStdString(text));
}

void QtUi::Beep()
{
    QApplication::beep();
}
