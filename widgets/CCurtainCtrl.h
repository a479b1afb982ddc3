#pragma once

#include "engine/CObstructionArray.h"

#include <QByteArray>
#include <QWidget>

#include <vector>

class Canvas;

// The curtain editor: the site's obstructions on the azimuth/elevation plane (azimuth 0..360°
// across, elevation 0..90° up), hatched as the Polar view hatches them, with the band below the
// curtain's lower limit. Click to set the corners of a new polygon, double-click or Return to
// close it, Escape to drop it; drag a corner to move it; Delete removes the selected corner or
// polygon; Ctrl+Z undoes the last change.
class CCurtainCtrl : public QWidget
{
    Q_OBJECT
    // The curtain in its archive form: the obstruction array, then the lower limit.
    Q_PROPERTY(QByteArray curtain READ CurtainBytes WRITE SetCurtainBytes)
    // The lower limit drawn by the control, tenths of a degree.
    Q_PROPERTY(int elevationLimit READ ElevationLimit WRITE SetElevationLimit)

  public:
    explicit CCurtainCtrl(QWidget* parent = nullptr);

    QByteArray CurtainBytes() const;
    // Replaces the curtain and forgets the undo history; bytes that do not hold a curtain change
    // nothing and give false.
    bool SetCurtainBytes(const QByteArray& bytes);

    int ElevationLimit() const { return curtain_.elevLowTenths; }
    void SetElevationLimit(int tenths);

    const CObstructionArray& Curtain() const { return curtain_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    // The direction under the mouse, tenths of a degree.
    void Position(long azimuthTenths, long elevationTenths);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    CObstructionArray curtain_;
    std::vector<std::vector<CObstruction>> undo_;
};
