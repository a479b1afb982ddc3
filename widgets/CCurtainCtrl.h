#pragma once

#include "engine/CObstructionArray.h"

#include <QPointF>
#include <QRect>
#include <QUndoStack>
#include <QWidget>

#include <vector>

class QAction;
class QPainter;

// The curtain editor: the site's obstructions on the azimuth/elevation plane (azimuth 0..360°
// across, elevation 0..90° up), hatched as the Polar view hatches them, with the band below the
// curtain's lower limit. Click to set the corners of a new polygon, double-click or Return to
// close it, Escape to drop it; drag a corner to move it; click inside a polygon to select it;
// Delete removes the selected corner or polygon. Ctrl+Z (Ctrl+Shift+Z) undoes (redoes) a change
// anywhere in the window; while a polygon is being drawn it takes back its last corner instead.
//
// A polygon drawn across north keeps running past 360° (or below 0°) instead of jumping back, as
// the curtain test expects; it is shown on both sides of the plot.
class CCurtainCtrl : public QWidget
{
    Q_OBJECT

  public:
    explicit CCurtainCtrl(QWidget* parent = nullptr);

    // Replaces the curtain and forgets the polygon being drawn, the selection and the undo history.
    void SetCurtain(const CObstructionArray& curtain);
    // Replaces the polygons, keeping the lower limit, as one step that can be undone.
    void ReplaceObstructions(std::vector<CObstruction> obstructions);

    int ElevationLimit() const { return curtain_.elevLowTenths; }
    // Stored as given (it is the curtain's lower limit); the band is drawn held to the plot.
    void SetElevationLimit(int tenths);

    const CObstructionArray& Curtain() const { return curtain_; }
    // Closes the polygon being drawn, as Return does: kept when it has 3 corners or more.
    void ClosePolygon();
    // Undo and redo with their shortcuts, enabled while there is something to take back or redo.
    QAction* UndoAction() const { return undoAction_; }
    QAction* RedoAction() const { return redoAction_; }
    // The plot in widget pixels: azimuth 0 on its left edge, 3600 on its right edge, elevation 0
    // on its bottom edge and 900 on its top edge.
    QRect PlotRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    // The direction under the mouse, tenths of a degree (azimuth 0..3599, elevation 0..900).
    void PointerMoved(long azimuthTenths, long elevationTenths);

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

    // Every change of the polygons goes through here as one undoable step; the moves of one drag
    // (`drag` other than CurtainEditCommand::kNoDrag) make one step together.
    void Commit(std::vector<CObstruction> after, int drag);
    void ShowObstructions(const std::vector<CObstruction>& obstructions);
    void Deselect();
    void UpdateActions();

    void AddCorner(CurtainPoint direction);
    void CancelPolygon();
    void DeleteSelection();
    void Undo();
    void Redo();
    bool Drawing() const { return !drawing_.empty(); }

    void PaintHatched(QPainter& painter, const QRect& plot) const;
    void PaintGrid(QPainter& painter, const QRect& plot) const;
    void PaintAxes(QPainter& painter, const QRect& plot) const;
    void PaintEditing(QPainter& painter) const;
    void PaintCorners(QPainter& painter, const std::vector<CurtainPoint>& points, int selected) const;

    CObstructionArray curtain_;
    QUndoStack history_;
    QAction* undoAction_;
    QAction* redoAction_;
    std::vector<CurtainPoint> drawing_; // corners of the polygon being drawn, outside the history
    QPointF mouse_{-1, -1};             // last mouse position over the widget
    int selectedPolygon_ = -1;
    int selectedCorner_ = -1;
    CornerHit dragged_; // the corner being dragged, polygon -1 when none
    int drags_ = 0;     // drags started, numbering the steps that merge
};
