/*
 * Draws the marker once, on first use, and hands out that same image every time after.
 */
#include "platform/MarkerImage.h"

#include <QPainter>

namespace
{

constexpr int kWidth = 29;
constexpr int kHeight = 28;
constexpr int kRingWidth = 2;

QImage DrawMarker()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kRingWidth));
    // The pen's stroke is centred on the path, so an inset of half its width keeps the 2-pixel
    // ring inside the image.
    const double inset = kRingWidth / 2.0;
    painter.drawEllipse(QRectF(inset, inset, kHeight - 2 * inset, kHeight - 2 * inset));
    return image;
}

} // namespace

const QImage& MarkerImage()
{
    static const QImage image = DrawMarker();
    return image;
}
