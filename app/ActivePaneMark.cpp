#include "app/ActivePaneMark.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

ActivePaneMark::ActivePaneMark()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ActivePaneMark::Follow(QWidget& pane)
{
    if (parentWidget() == &pane)
        return;
    if (parentWidget() != nullptr)
        parentWidget()->removeEventFilter(this);
    setParent(&pane);
    pane.installEventFilter(this);
    setGeometry(pane.rect());
    raise();
}

bool ActivePaneMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void ActivePaneMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Highlight);
    const QRect area = rect();
    // Four bands rather than a wide pen: the frame stays whole at every scale factor.
    painter.fillRect(area.left(), area.top(), area.width(), kWidthPx, colour);
    painter.fillRect(area.left(), area.bottom() - kWidthPx + 1, area.width(), kWidthPx, colour);
    painter.fillRect(area.left(), area.top(), kWidthPx, area.height(), colour);
    painter.fillRect(area.right() - kWidthPx + 1, area.top(), kWidthPx, area.height(), colour);
}
