#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

// Driving a dialog as the user does, for the dialogs' tests.

inline void ShowActiveDialog(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

inline void ClickDialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

// Runs `step` on the modal dialog of type Dialog once its loop runs; `step` must close it. Should the
// dialog not be found, every open dialog is cancelled so that the test fails instead of hanging.
template <class Dialog> void WhenModalShown(std::function<void(Dialog&)> step)
{
    QTimer::singleShot(0, [step = std::move(step)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "the dialog did not open modally";
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* open = qobject_cast<QDialog*>(window); open != nullptr && open->isVisible())
                    open->reject();
            }
            return;
        }
        step(*dialog);
    });
}
