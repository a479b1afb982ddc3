/*
 * Shows three keyboard-lock panes in a row. The constructor gives each pane a fixed width for its
 * translated text, and Refresh writes either that text or a blank, depending on what the reader
 * returns. A timer repeats Refresh every 200 ms, but only between a show event and a hide event.
 */
#include "widgets/LockIndicators.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace
{

// The order CAP, NUM, SCRL must match the order of panes_ and of the flags that Refresh reads.
constexpr std::array<const char*, 3> kPaneTexts = {QT_TRANSLATE_NOOP("LockIndicators", "CAP"),
                                                   QT_TRANSLATE_NOOP("LockIndicators", "NUM"),
                                                   QT_TRANSLATE_NOOP("LockIndicators", "SCRL")};

QString PaneText(std::size_t index)
{
    return QCoreApplication::translate("LockIndicators", kPaneTexts[index]);
}
constexpr int kPollMilliseconds = 200;
constexpr int kPaneMargin = 4;

} // namespace

LockIndicators::LockIndicators(Reader reader, QWidget* parent) : QWidget(parent), reader_(std::move(reader))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        auto* pane = new QLabel(this);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // The width is the text's advance plus the frame and a margin on each side, so a blank
        // pane is as wide as a lit one and the row never shifts.
        pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(PaneText(i)) +
                            2 * (pane->frameWidth() + kPaneMargin));
        layout->addWidget(pane);
        panes_[i] = pane;
    }
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &LockIndicators::Refresh);
    // Fills the panes before any show starts the timer.
    Refresh();
}

void LockIndicators::Refresh()
{
    // When the reader cannot tell, it gives no value, and every pane then reads as off.
    const KeyboardLocks locks = reader_().value_or(KeyboardLocks{});
    const std::array<bool, 3> lit = {locks.caps, locks.num, locks.scroll};
    for (std::size_t i = 0; i < panes_.size(); ++i)
        panes_[i]->setText(lit[i] ? PaneText(i) : QString());
}

void LockIndicators::showEvent(QShowEvent* event)
{
    // Refreshing before the timer starts shows a lock change made while hidden at once, without
    // waiting for the first tick.
    Refresh();
    poll_.start();
    QWidget::showEvent(event);
}

void LockIndicators::hideEvent(QHideEvent* event)
{
    // No reads happen while the panes cannot be seen.
    poll_.stop();
    QWidget::hideEvent(event);
}
