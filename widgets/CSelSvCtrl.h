#pragma once

#include "almanac/SatelliteId.h"

#include <QRect>
#include <QWidget>

#include <cstdint>

class QPainter;

// The satellite grid of one system: one toggle per satellite number 1..MaxSatelliteNumber, eight to a
// row, with a legend below. A cell is "used" (filled, with a check), deselected (hollow and crossed
// out) or without an almanac (dotted outline, greyed number); a satellite without an almanac can still
// be deselected or taken back. Masks hold bit i for number i + 1; the grid starts on GPS's 32 PRNs.
class CSelSvCtrl : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kColumns = 8;

    explicit CSelSvCtrl(QWidget* parent = nullptr);

    // Shows the satellites of `system`; both masks are cut to its numbers.
    void SetSystem(GnssSystem system);
    GnssSystem System() const { return system_; }
    int CellCount() const { return MaxSatelliteNumber(system_); }
    // The mask with a bit for every cell.
    quint64 AllCells() const;

    // The control's property 1: the satellites the user deselected.
    quint64 Deselected() const { return deselected_; }
    void SetDeselected(quint64 mask);
    // The control's property 3: the satellites that have an almanac.
    quint64 Available() const { return available_; }
    void SetAvailable(quint64 mask);
    // Without its legend the grid leaves the explaining to one shown beside it (SvLegend).
    void SetLegendShown(bool shown);

    // Index (number - 1) of the cell that the keyboard works on.
    int FocusCell() const { return focusCell_; }
    // The cell of index `index` in the current size, and the index under `point` (-1 for none).
    QRect CellRect(int index) const;
    int CellAt(QPoint point) const;
    // What a cell stands for, in words: its tool tip, for eyes that tell the cells apart poorly.
    QString CellText(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void DeselectedChanged(quint64 deselected);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int Rows() const;
    void Toggle(int index);
    void MoveFocus(int index);
    int LegendHeight() const;
    QRect GridRect() const;

    GnssSystem system_ = GnssSystem::Gps;
    quint64 deselected_ = 0;
    quint64 available_ = 0;
    int focusCell_ = 0;
    bool legendShown_ = true;
};
