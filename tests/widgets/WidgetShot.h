#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// What a widget shows, as an image; saved as NAME.png in $ZELT_SHOT_DIR when it is set, so that a
// developer can look at it.
inline QImage WidgetShot(QWidget& widget, const char* name)
{
    const QImage picture = widget.grab().toImage();
    const QString folder = qEnvironmentVariable("ZELT_SHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    return picture;
}
