#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>

class QPainter;

// The satellite grid: one toggle per PRN 1..32, eight to a row, with a legend below. A cell is
// "used" (filled, with a check), deselected (hollow and crossed out) or without an almanac (dotted
// outline, greyed number); a PRN without an almanac can still be deselected or taken back.
// Masks hold bit i for PRN i + 1.
class CSelSvCtrl : public QWidget
{
    Q_OBJECT
    // The control's property 1: the satellites the user deselected.
    Q_PROPERTY(quint32 deselected READ Deselected WRITE SetDeselected NOTIFY DeselectedChanged)
    // The control's property 3: the satellites that have an almanac.
    Q_PROPERTY(quint32 available READ Available WRITE SetAvailable)

  public:
    static constexpr int kSvCount = 32;
    static constexpr int kColumns = 8;
    static constexpr int kRows = kSvCount / kColumns;

    explicit CSelSvCtrl(QWidget* parent = nullptr);

    quint32 Deselected() const { return deselected_; }
    void SetDeselected(quint32 mask);
    quint32 Available() const { return available_; }
    void SetAvailable(quint32 mask);

    // Index (PRN - 1) of the cell that the keyboard works on.
    int FocusCell() const { return focusCell_; }
    // The cell of index `index` in the current size, and the index under `point` (-1 for none).
    QRect CellRect(int index) const;
    int CellAt(QPoint point) const;
    // What a cell stands for, in words: its tool tip, for eyes that tell the cells apart poorly.
    QString CellText(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void DeselectedChanged(quint32 deselected);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    struct CellLook {
        bool deselected;
        bool available;
    };

    void Toggle(int index);
    void MoveFocus(int index);
    QSize CellSize() const;
    int LegendHeight() const;
    QRect GridRect() const;
    void PaintCell(QPainter& painter, const QRect& cell, CellLook look, const QString& label) const;
    void PaintLegend(QPainter& painter) const;

    quint32 deselected_ = 0;
    quint32 available_ = 0;
    int focusCell_ = 0;
};
