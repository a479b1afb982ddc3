#pragma once

#include "platform/QtCanvas.h"

#include <QImage>
#include <QPainter>

#include <optional>

// At 254 dots per inch a device pixel is 0.1 mm: ten logical units, with no rounding.
inline constexpr int kTenthMmDpi = 254;
inline constexpr int kLogicalPerTenthMmPixel = 10;

// A white image with a QtCanvas on it; Finish ends the drawing and hands over the picture.
class CanvasDrawing
{
  public:
    CanvasDrawing(QSize pixels, int dpi, CanvasTarget target = CanvasTarget::kPicture,
                  double devicePixelRatio = 1)
        : image_(pixels * devicePixelRatio, QImage::Format_RGB32)
    {
        image_.setDevicePixelRatio(devicePixelRatio);
        image_.fill(Qt::white);
        painter_.emplace(&image_);
        canvas_.emplace(*painter_, CanvasDevice{dpi, dpi, target});
    }

    QtCanvas& canvas() { return *canvas_; }

    const QImage& Finish()
    {
        canvas_.reset();
        painter_.reset();
        return image_;
    }

  private:
    QImage image_;
    std::optional<QPainter> painter_;
    std::optional<QtCanvas> canvas_;
};

// Ink: a pixel clearly darker than the white paper.
inline bool IsInk(QRgb pixel)
{
    constexpr int kInkGrey = 160;
    return qGray(pixel) < kInkGrey;
}

// The smallest rectangle holding every ink pixel; empty when there is none.
inline QRect InkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
