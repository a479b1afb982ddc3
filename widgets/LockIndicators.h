#pragma once

#include "platform/KeyboardLocks.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;

// The status bar's CAP, NUM and SCRL panes: each shows its text while its lock is on and stays
// blank, at the same width, while it is off or the platform cannot tell.
class LockIndicators : public QWidget
{
    Q_OBJECT

  public:
    using Reader = std::function<std::optional<KeyboardLocks>()>;

    explicit LockIndicators(Reader reader = ReadKeyboardLocks, QWidget* parent = nullptr);

    // Reads the locks now; also done a few times a second while shown, since a lock may change in
    // another window.
    void Refresh();

    const QLabel& Pane(int index) const { return *panes_[static_cast<std::size_t>(index)]; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    Reader reader_;
    std::array<QLabel*, 3> panes_{};
    QTimer poll_;
};
