/*
 * Keeps the label's text colour in its palette and its weight and underline in its font. Each font
 * setter rebuilds from the current font, so it keeps the other setting. A left release inside the
 * control with notify on emits Clicked. With link also on, the release hands the trimmed text,
 * read as a URL, to opener_, which defaults to QDesktopServices::openUrl.
 */
#include "widgets/CLinkStatic.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QMouseEvent>

namespace
{

constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

} // namespace

CLinkStatic::CLinkStatic(QWidget* parent)
    : QLabel(parent), opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    // Plain text: an address must never be read as markup.
    setTextFormat(Qt::PlainText);
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // Writes the palette's current WindowText colour back explicitly, so the label starts with a
    // colour of its own.
    SetTextColour(palette().color(QPalette::WindowText));
}

void CLinkStatic::SetTextColour(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
    update();
}

QColor CLinkStatic::TextColour() const
{
    return palette().color(QPalette::WindowText);
}

void CLinkStatic::SetBold(bool bold)
{
    RebuildFont(bold ? kBoldWeight : kNormalWeight, font().underline());
}

void CLinkStatic::SetUnderline(bool underline)
{
    RebuildFont(font().weight(), underline);
}

void CLinkStatic::RebuildFont(int weight, bool underline)
{
    QFont rebuilt = font();
    rebuilt.setWeight(static_cast<QFont::Weight>(weight));
    rebuilt.setUnderline(underline);
    setFont(rebuilt);
    update();
}

void CLinkStatic::SetNotify(bool notify)
{
    notify_ = notify;
}

void CLinkStatic::SetLink(bool link)
{
    link_ = link;
}

void CLinkStatic::SetCursor(Qt::CursorShape shape)
{
    setCursor(shape);
}

void CLinkStatic::SetOpener(UrlOpener opener)
{
    opener_ = std::move(opener);
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the control counts as a cancelled click and goes to QLabel unchanged.
    if (!notify_ || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    Q_EMIT Clicked();
    if (link_) {
        // fromUserInput also accepts text without a scheme as a web address. Text that gives no
        // valid URL opens nothing, though Clicked has already been emitted.
        const QUrl address = QUrl::fromUserInput(text().trimmed());
        if (address.isValid())
            opener_(address);
    }
}
