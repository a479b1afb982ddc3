#include "platform/ViewExport.h"

#include "document/CZeltDoc.h"
#include "platform/QtCanvas.h"
#include "views/ViewTable.h"
#include "views/ViewRenderers.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace
{

constexpr double kMmPerInch = 25.4;
constexpr double kMetresPerInch = 0.0254;
constexpr int kPngDpi = 150;
// Vector pages are drawn in tenths of a millimetre: the view mapping is then exact and a one-pixel
// line is a 0.1 mm hairline.
constexpr int kVectorDpi = 254;
// Paper keeps a border free, as a printer's printable area does.
constexpr double kPageMarginMm = 10;
constexpr const char* kCreator = "Zeltplan";

int MmToPixels(double mm, int dpi)
{
    return static_cast<int>(std::lround(mm * dpi / kMmPerInch));
}

// Draws the view into the area of `size` device pixels at the painter's origin. The Almanac view
// shows its first available record.
void DrawView(const CZeltDoc& doc, int viewIndex, QPainter& painter, int dpi, QSize size)
{
    QtCanvas canvas(painter, CanvasDevice{dpi, dpi, CanvasTarget::kPicture});
    const Point extent = canvas.DeviceToLogical({size.width(), size.height()});
    DrawViewByIndex(viewIndex, doc, canvas, Rect{0, 0, extent.x, extent.y}, doc.Engine().available.First());
}

// Draws the view on a page of `pageSize` device pixels, inside its margin.
void DrawViewOnPage(const CZeltDoc& doc, int viewIndex, QPainter& painter, int dpi, QSize pageSize)
{
    const int margin = MmToPixels(kPageMarginMm, dpi);
    painter.save();
    painter.translate(margin, margin);
    DrawView(doc, viewIndex, painter, dpi, pageSize.shrunkBy(QMargins(margin, margin, margin, margin)));
    painter.restore();
}

QSize PageInPixels(PageSizeMm page, int dpi)
{
    return QSize(MmToPixels(page.width, dpi), MmToPixels(page.height, dpi));
}

QString FileName(const std::string& path)
{
    return QString::fromStdString(path);
}

// Replaces the file at `path` by `bytes` in one step: a failure leaves any old file as it was.
bool WriteFile(const std::string& path, const QByteArray& bytes, std::string& error)
{
    QSaveFile file(FileName(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

QImage PageImage(const CZeltDoc& doc, int viewIndex, PageSizeMm page)
{
    const QSize pixels = PageInPixels(page, kPngDpi);
    QImage image(pixels, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(kPngDpi / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawViewOnPage(doc, viewIndex, painter, kPngDpi, pixels);
    return image;
}

bool ExportSvg(const CZeltDoc& doc, int viewIndex, const std::string& path, PageSizeMm page,
               std::string& error)
{
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(kVectorDpi);
    const QSize pixels = PageInPixels(page, kVectorDpi);
    generator.setSize(pixels);
    generator.setViewBox(QRectF(0, 0, page.width, page.height));
    generator.setTitle(kCreator);
    QPainter painter;
    if (!painter.begin(&generator)) {
        error = "cannot draw the SVG picture of " + path;
        return false;
    }
    // The view box is in millimetres, the canvas draws in the generator's device pixels.
    painter.scale(kMmPerInch / kVectorDpi, kMmPerInch / kVectorDpi);
    DrawViewOnPage(doc, viewIndex, painter, kVectorDpi, pixels);
    painter.end();
    return WriteFile(path, buffer.data(), error);
}

// Draws pages on a PDF writer of `page` in memory; `drawPage` is called for each page index below
// `pageCount`.
template <typename DrawPage>
bool WritePdf(const std::string& path, PageSizeMm page, int pageCount, DrawPage drawPage, std::string& error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kVectorDpi);
    writer.setCreator(kCreator);
    writer.setTitle(kCreator);
    const QPageSize size(QSizeF(std::min(page.width, page.height), std::max(page.width, page.height)),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageLayout::Orientation orientation =
        page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!writer.setPageLayout(QPageLayout(size, orientation, QMarginsF()))) {
        error = "cannot lay out a page of " + std::to_string(page.width) + " x " +
                std::to_string(page.height) + " mm";
        return false;
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "cannot draw the PDF document of " + path;
        return false;
    }
    const QSize pixels = PageInPixels(page, kVectorDpi);
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0)
            writer.newPage();
        drawPage(painter, pixels, i);
    }
    painter.end();
    buffer.close();
    return WriteFile(path, buffer.data(), error);
}

} // namespace

std::optional<ExportFormat> ExportFormatOf(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png")
        return ExportFormat::kPng;
    if (extension == ".svg")
        return ExportFormat::kSvg;
    if (extension == ".pdf")
        return ExportFormat::kPdf;
    return std::nullopt;
}

QImage RenderViewImage(const CZeltDoc& doc, int viewIndex, QSize pixels, int dpi, double devicePixelRatio)
{
    QImage image(pixels * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    const int dotsPerMetre = static_cast<int>(std::lround(dpi * devicePixelRatio / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawView(doc, viewIndex, painter, dpi, pixels);
    return image;
}

bool ExportView(const CZeltDoc& doc, int viewIndex, const std::string& path, PageSizeMm page,
                std::string& error)
{
    const std::optional<ExportFormat> format = ExportFormatOf(path);
    if (!format) {
        error = path + " does not end in .png, .svg or .pdf";
        return false;
    }
    switch (*format) {
    case ExportFormat::kPng:
        return SavePng(PageImage(doc, viewIndex, page), path, error);
    case ExportFormat::kSvg:
        return ExportSvg(doc, viewIndex, path, page, error);
    case ExportFormat::kPdf:
        return WritePdf(
            path, page, 1,
            [&](QPainter& painter, QSize pixels, int) {
                DrawViewOnPage(doc, viewIndex, painter, kVectorDpi, pixels);
            },
            error);
    }
    return false;
}

bool ExportReport(const CZeltDoc& doc, const std::string& path, PageSizeMm page, std::string& error)
{
    return WritePdf(
        path, page, kViewIndexCount,
        [&](QPainter& painter, QSize pixels, int viewIndex) {
            DrawViewOnPage(doc, viewIndex, painter, kVectorDpi, pixels);
        },
        error);
}

bool SavePng(const QImage& image, const std::string& path, std::string& error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        error = "cannot encode the PNG picture of " + path;
        return false;
    }
    return WriteFile(path, buffer.data(), error);
}
