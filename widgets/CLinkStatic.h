#pragma once

#include <QColor>
#include <QLabel>
#include <QUrl>

#include <functional>

// A static text with its own colour and font, which can also be a link: with the notify style on,
// a click opens the link's text as a web address.
class CLinkStatic : public QLabel
{
    Q_OBJECT

  public:
    // Opens an address; true when it could be handed on.
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit CLinkStatic(QWidget* parent = nullptr);

    void SetTextColour(const QColor& colour);
    QColor TextColour() const;
    // Weight 700 when bold, 400 otherwise.
    void SetBold(bool bold);
    void SetUnderline(bool underline);
    // Whether the control answers clicks at all.
    void SetNotify(bool notify);
    bool Notify() const { return notify_; }
    // Whether a click opens the text.
    void SetLink(bool link);
    bool Link() const { return link_; }
    // The cursor shown over the control.
    void SetCursor(Qt::CursorShape shape);
    // Where addresses go; the desktop's browser unless a test says otherwise.
    void SetOpener(UrlOpener opener);

  Q_SIGNALS:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void RebuildFont(int weight, bool underline);

    bool notify_ = false;
    bool link_ = false;
    UrlOpener opener_;
};
