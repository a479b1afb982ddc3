#pragma once

#include "engine/CObstructionArray.h"

#include <QByteArray>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <vector>

class QPainter;

// The curtain editor: the site's obstructions on the azimuth/elevation plane (azimuth 0..360°
// across, elevation 0..90° up), hatched as the Polar view hatches them, with the band below the
// curtain's lower limit. Click to set the corners of a new polygon, double-click or Return to
// close it, Escape to drop it; drag a corner to move it; click inside a polygon to select it;
// Delete removes the selected corner or polygon; Ctrl+Z undoes the last change.
//
// A polygon drawn across north keeps running past 360° (or below 0°) instead of jumping back, as
// the curtain test expects; it is shown on both sides of the plot.
class CCurtainCtrl : public QWidget
{
    Q_OBJECT
    // The curtain in its archive form: the obstruction array, then the lower limit.
    Q_PROPERTY(QByteArray curtain READ CurtainBytes WRITE SetCurtainBytes)
    // The lower limit drawn by the control, tenths of a degree.
    Q_PROPERTY(int elevationLimit READ ElevationLimit WRITE SetElevationLimit)

  public:
    explicit CCurtainCtrl(QWidget* parent = nullptr);

    // The archive form of a curtain and back; reading fails without changing `curtain` when the
    // bytes do not hold a whole one.
    static QByteArray ToBytes(const CObstructionArray& curtain);
    static bool FromBytes(const QByteArray& bytes, CObstructionArray& curtain);

    QByteArray CurtainBytes() const { return ToBytes(curtain_); }
    // Replaces the curtain and forgets the selection and the undo history; bytes that do not hold
    // a whole curtain change nothing and give false.
    bool SetCurtainBytes(const QByteArray& bytes);

    int ElevationLimit() const { return curtain_.elevLowTenths; }
    // Stored as given (it is the curtain's lower limit); the band is drawn held to the plot.
    void SetElevationLimit(int tenths);

    const CObstructionArray& Curtain() const { return curtain_; }
    // Closes the polygon being drawn, as Return does: kept when it has 3 corners or more.
    void ClosePolygon();
    // The plot in widget pixels: azimuth 0 on its left edge, 3600 on its right edge, elevation 0
    // on its bottom edge and 900 on its top edge.
    QRect PlotRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    // The direction under the mouse, tenths of a degree (azimuth 0..3599, elevation 0..900).
    void Position(long azimuthTenths, long elevationTenths);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // A corner on the screen: the polygon, the corner, and the turn (multiple of 3600) by which
    // the copy under the mouse is shifted from the stored corner.
    struct CornerHit {
        int polygon = -1;
        int corner = -1;
        int turn = 0;
    };

    CurtainPoint DirectionAt(QPointF pixel) const;
    QPointF PixelAt(std::int64_t az, std::int64_t el) const;
    CornerHit FindCorner(QPointF pixel) const;

    void AddCorner(CurtainPoint direction);
    void CancelPolygon();
    void DeleteSelection();
    void Undo();
    void PushUndo();
    bool Drawing() const { return !drawing_.empty(); }

    void PaintHatched(QPainter& painter, const QRect& plot) const;
    void PaintGrid(QPainter& painter, const QRect& plot) const;
    void PaintAxes(QPainter& painter, const QRect& plot) const;
    void PaintEditing(QPainter& painter) const;
    void PaintCorners(QPainter& painter, const std::vector<CurtainPoint>& points, int selected) const;

    CObstructionArray curtain_;
    std::vector<std::vector<CObstruction>> undo_; // obstructions before each change, latest last
    std::vector<CurtainPoint> drawing_;           // corners of the polygon being drawn
    QPointF mouse_{-1, -1};                       // last mouse position over the widget
    int selectedPolygon_ = -1;
    int selectedCorner_ = -1;
    CornerHit dragged_;                    // the corner being dragged, polygon -1 when none
    std::vector<CObstruction> beforeDrag_; // the obstructions when the drag started
};
