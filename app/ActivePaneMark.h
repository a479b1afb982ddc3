#pragma once

#include <QWidget>

// A frame in the palette's highlight colour over the edges of the active pane, so that the user
// sees which pane the commands go to. It lies on top of the pane, takes no input and follows the
// pane's size; it goes with the pane when the pane closes.
class ActivePaneMark : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kWidthPx = 2;

    ActivePaneMark();

    // Moves the mark onto `pane`.
    void Follow(QWidget& pane);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
