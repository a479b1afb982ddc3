#pragma once

#include "widgets/WorldMapViewport.h"

#include <QFont>
#include <QPalette>
#include <QPointF>
#include <QString>

class QPainter;

// Paints what a viewport shows of the world on any painter: a widget, an image, a printer. The
// palette gives the colour beside the world and the read-out's text colour, the font the read-out's.
class WorldMapPainter
{
  public:
    WorldMapPainter(const WorldMapViewport& viewport, const QPalette& palette, const QFont& font);

    // The ocean, the land and the graticule: what changes only with the viewport.
    void PaintLayer(QPainter& painter) const;
    // The site marker, centred on a position (longitude, latitude) in degrees.
    void PaintSite(QPainter& painter, QPointF lonLat) const;
    // A line of text in the bottom left corner, over a pale box; nothing when it is empty.
    void PaintReadOut(QPainter& painter, const QString& text) const;

  private:
    void PaintLand(QPainter& painter) const;
    void PaintGraticule(QPainter& painter) const;

    WorldMapViewport viewport_;
    QPalette palette_;
    QFont font_;
};
