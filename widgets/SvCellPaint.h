#pragma once

#include <QPoint>
#include <QString>

class QFontMetrics;
class QPainter;
class QPalette;
class QRect;

// How the satellite grid draws a cell, and the legend that explains the looks.
struct SvCellLook {
    bool deselected;
    bool available;
};

// A cell with its number; without a label, the check of a used cell sits in the middle (a swatch).
void PaintSvCell(QPainter& painter, const QPalette& palette, const QRect& cell, SvCellLook look,
                 const QString& label);

// One line of swatches with their words, "Used", "Deselected", "No almanac", from `topLeft`.
void PaintSvLegend(QPainter& painter, const QPalette& palette, QPoint topLeft);
int SvLegendHeight(const QFontMetrics& metrics);
int SvLegendWidth(const QFontMetrics& metrics);

// The words of the looks, as the legend and the cells' tool tips say them.
QString SvUsedText();
QString SvDeselectedText();
QString SvNoAlmanacText();
