#pragma once

#include <QWidget>

// The satellite grids' legend on its own, for a dialog that shows several grids without theirs.
class SvLegend : public QWidget
{
    Q_OBJECT

  public:
    explicit SvLegend(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};
