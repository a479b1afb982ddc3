#include "platform/ViewExport.h"

#include "base/OutputFile.h"
#include "base/WidePath.h"
#include "document/CZeltDoc.h"
#include "views/BoundsCanvas.h"
#include "views/MulDiv.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>

namespace
{

constexpr double kMmPerInch = 25.4;
constexpr double kMetresPerInch = 0.0254;
constexpr int kPngDpi = 150;
// 128 MB of 32-bit pixels: a page's picture stays well under 256 MB with its encoding.
constexpr double kMaxPngPixels = 32e6;
// Qt's PNG quality 60 is zlib level 3: on the views' pages a third less encoding time than the
// default level, for 1 to 8 % more bytes.
constexpr int kPngQuality = 60;
// Vector pages and copies are drawn in tenths of a millimetre: the view mapping is then exact and a
// one-pixel line is a 0.1 mm hairline.
constexpr int kVectorDpi = 254;
// Paper keeps a border free, as a printer's printable area does.
constexpr double kPageMarginMm = 10;
constexpr int kDefaultWindowDpi = 96;
constexpr const char* kCreator = "Zeltplan";
constexpr int kFitAttempts = 3;
// Text drawn shrunk is laid out without the font's hinting and may run a little wider than measured.
constexpr double kShrunkTextRoom = 0.97;

int MmToPixels(double mm, int dpi)
{
    return static_cast<int>(std::lround(mm * dpi / kMmPerInch));
}

QSize PageInPixels(PageSizeMm page, int dpi)
{
    return QSize(MmToPixels(page.width, dpi), MmToPixels(page.height, dpi));
}

CanvasDevice Device(int dpi, CanvasTarget target, int windowDpi = kDefaultWindowDpi)
{
    return CanvasDevice{dpi, dpi, target, Rgb(255, 255, 255), windowDpi};
}

// The device's size in pixels as a logical rectangle at the origin.
Rect LogicalRect(Canvas& canvas, QSize pixels)
{
    const Point corner = canvas.DeviceToLogical({pixels.width(), pixels.height()});
    return Rect{0, 0, corner.x, corner.y};
}

// Paper in pixels at `dpi` with its margin kept free: the painter moves to the margin and the canvas
// is made over the rest. At a `scale` below 1 the canvas is drawn larger by its inverse and shrunk
// onto the paper.
class PaperPage
{
  public:
    PaperPage(QPainter& painter, int dpi, QSize page, int margin, int windowDpi, double scale = 1)
        : painter_(painter), pixels_(page.shrunkBy(QMargins(margin, margin, margin, margin)) / scale)
    {
        painter_.save();
        painter_.translate(margin, margin);
        painter_.scale(scale, scale);
        canvas_.emplace(painter_, Device(dpi, CanvasTarget::kPrinter, windowDpi));
    }
    ~PaperPage()
    {
        canvas_.reset();
        painter_.restore();
    }
    PaperPage(const PaperPage&) = delete;
    PaperPage& operator=(const PaperPage&) = delete;

    QtCanvas& Canvas() { return *canvas_; }
    Rect Paper() { return LogicalRect(*canvas_, pixels_); }

  private:
    QPainter& painter_;
    QSize pixels_;
    std::optional<QtCanvas> canvas_;
};

// Writes `bytes` as an output file (see WriteOutputFile): a failure leaves any old file as it was.
// The path goes to the system as its own bytes, whatever their encoding.
bool WriteFile(const std::string& path, const QByteArray& bytes, std::string& error)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    std::string reason;
    if (!WriteOutputFile(path, std::span(data, static_cast<std::size_t>(bytes.size())), std::cout, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}

// The scale that brings the first page of the view onto the paper: 1 where it fits, less where the
// view's smallest layout is larger than the paper, so that a small page shows the whole view smaller
// rather than a part of it.
double PaperScale(const CZeltDoc& doc, int viewIndex, QPainter& painter, int dpi, QSize page, int margin,
                  int windowDpi)
{
    double scale = 1;
    // A larger canvas may lay the view out differently: measured again until it fits.
    for (int attempt = 0; attempt < kFitAttempts; ++attempt) {
        PaperPage paper(painter, dpi, page, margin, windowDpi, scale);
        BoundsCanvas bounds(paper.Canvas());
        const Rect target = paper.Paper();
        DrawPageByIndex(viewIndex, doc, bounds, target, 1);
        const std::optional<Rect> used = bounds.Bounds();
        if (!used || (used->left >= target.left && used->top >= target.top && used->right <= target.right &&
                      used->bottom <= target.bottom))
            break;
        // The paper's extent over the extent of the paper and the drawing together, across and down.
        const auto share = [](int paperFrom, int paperTo, int usedFrom, int usedTo) {
            return static_cast<double>(paperTo - paperFrom) /
                   (std::max(paperTo, usedTo) - std::min(paperFrom, usedFrom));
        };
        scale *= std::min(share(target.left, target.right, used->left, used->right),
                          share(target.top, target.bottom, used->top, used->bottom)) *
                 kShrunkTextRoom;
    }
    return scale;
}

// Draws the first page of the view on `page` pixels at `dpi` inside the page's margin.
void DrawFirstPage(const CZeltDoc& doc, int viewIndex, QPainter& painter, int dpi, QSize page)
{
    const int margin = MmToPixels(kPageMarginMm, dpi);
    const double scale = PaperScale(doc, viewIndex, painter, dpi, page, margin, kDefaultWindowDpi);
    PaperPage paper(painter, dpi, page, margin, kDefaultWindowDpi, scale);
    DrawPageByIndex(viewIndex, doc, paper.Canvas(), paper.Paper(), 1);
}

// The PNG resolution of a page: 150 dpi, or less where that would give more than kMaxPngPixels (a
// 2 m square at 150 dpi is 140 megapixels, over half a gigabyte).
int PngDpi(PageSizeMm page)
{
    const QSize full = PageInPixels(page, kPngDpi);
    const double pixels = static_cast<double>(full.width()) * full.height();
    if (pixels <= kMaxPngPixels)
        return kPngDpi;
    return static_cast<int>(std::floor(kPngDpi * std::sqrt(kMaxPngPixels / pixels)));
}

QImage PageImage(const CZeltDoc& doc, int viewIndex, PageSizeMm page)
{
    const int dpi = PngDpi(page);
    const QSize pixels = PageInPixels(page, dpi);
    QImage image(pixels, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawFirstPage(doc, viewIndex, painter, dpi, pixels);
    return image;
}

// An SVG generator writing into `buffer` at the vector resolution.
void SetUpSvg(QSvgGenerator& generator, QBuffer& buffer, QSize pixels)
{
    generator.setOutputDevice(&buffer);
    generator.setResolution(kVectorDpi);
    generator.setSize(pixels);
    generator.setTitle(kCreator);
}

bool ExportSvg(const CZeltDoc& doc, int viewIndex, const std::string& path, PageSizeMm page,
               std::string& error)
{
    QBuffer buffer;
    QSvgGenerator generator;
    const QSize pixels = PageInPixels(page, kVectorDpi);
    SetUpSvg(generator, buffer, pixels);
    generator.setViewBox(QRectF(0, 0, page.width, page.height));
    QPainter painter;
    if (!painter.begin(&generator)) {
        error = "cannot draw the SVG picture of " + path;
        return false;
    }
    // The view box is in millimetres, the canvas draws in the generator's device pixels.
    painter.scale(kMmPerInch / kVectorDpi, kMmPerInch / kVectorDpi);
    DrawFirstPage(doc, viewIndex, painter, kVectorDpi, pixels);
    painter.end();
    return WriteFile(path, buffer.data(), error);
}

// Draws every page of the views in `viewIndices` on paper of `painter`'s device, one after the other;
// `newPage` starts each page after the first.
void DrawViewPages(const CZeltDoc& doc, std::initializer_list<int> viewIndices, QPainter& painter, int dpi,
                   QSize page, int margin, int windowDpi, const std::function<void()>& newPage, int first = 1,
                   int last = -1)
{
    bool anyPage = false;
    for (const int viewIndex : viewIndices) {
        const double scale = PaperScale(doc, viewIndex, painter, dpi, page, margin, windowDpi);
        PaperPage measuring(painter, dpi, page, margin, windowDpi, scale);
        const int count = PageCountByIndex(viewIndex, doc, measuring.Canvas(), measuring.Paper());
        const int end = last < 0 ? count : std::min(last, count);
        for (int number = first; number <= end; ++number) {
            if (anyPage)
                newPage();
            anyPage = true;
            PaperPage paper(painter, dpi, page, margin, windowDpi, scale);
            DrawPageByIndex(viewIndex, doc, paper.Canvas(), paper.Paper(), number);
        }
    }
}

// A PDF of `page` in memory, drawn by `drawPages` and written to `path` in one step.
bool WritePdf(const std::string& path, PageSizeMm page,
              const std::function<void(QPainter&, QPdfWriter&, QSize)>& drawPages, std::string& error)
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
    drawPages(painter, writer, PageInPixels(page, kVectorDpi));
    painter.end();
    buffer.close();
    return WriteFile(path, buffer.data(), error);
}

bool ExportPdf(const CZeltDoc& doc, std::initializer_list<int> viewIndices, const std::string& path,
               PageSizeMm page, std::string& error)
{
    return WritePdf(
        path, page,
        [&](QPainter& painter, QPdfWriter& writer, QSize pixels) {
            DrawViewPages(doc, viewIndices, painter, kVectorDpi, pixels,
                          MmToPixels(kPageMarginMm, kVectorDpi), kDefaultWindowDpi,
                          [&writer] { writer.newPage(); });
        },
        error);
}

} // namespace

std::optional<ExportFormat> ExportFormatOf(const std::string& path)
{
    std::string extension = Utf8FromPath(PathFromUtf8(path).extension());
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
        return ExportPdf(doc, {viewIndex}, path, page, error);
    }
    return false;
}

bool ExportReport(const CZeltDoc& doc, const std::string& path, PageSizeMm page, std::string& error)
{
    return WritePdf(
        path, page,
        [&](QPainter& painter, QPdfWriter& writer, QSize pixels) {
            bool first = true;
            for (const ViewDescription& view : Views()) {
                if (!first)
                    writer.newPage();
                first = false;
                DrawViewPages(doc, {view.index}, painter, kVectorDpi, pixels,
                              MmToPixels(kPageMarginMm, kVectorDpi), kDefaultWindowDpi,
                              [&writer] { writer.newPage(); });
            }
        },
        error);
}

bool SavePng(const QImage& image, const std::string& path, std::string& error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", kPngQuality)) {
        error = "cannot encode the PNG picture of " + path;
        return false;
    }
    return WriteFile(path, buffer.data(), error);
}

QByteArray CopySvg(const CZeltDoc& doc, int viewIndex, int pageSlot, int extent, int windowDpi)
{
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    const int pixels = MulDiv(extent, kVectorDpi, kLogicalUnitsPerInch);
    SetUpSvg(generator, svg, QSize(pixels, pixels));
    generator.setViewBox(QRect(0, 0, pixels, pixels));
    {
        QPainter painter(&generator);
        QtCanvas canvas(painter, Device(kVectorDpi, CanvasTarget::kPicture, windowDpi));
        DrawViewByIndex(viewIndex, doc, canvas, Rect{0, 0, extent, extent}, pageSlot);
    }
    return svg.data();
}

QImage CopyImage(const CZeltDoc& doc, int viewIndex, int pageSlot, int extent, int dpi)
{
    const int pixels = MulDiv(extent, dpi, kLogicalUnitsPerInch);
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter, Device(dpi, CanvasTarget::kPicture, dpi));
    DrawViewByIndex(viewIndex, doc, canvas, Rect{0, 0, extent, extent}, pageSlot);
    return image;
}

int PrintedPageCount(const CZeltDoc& doc, int viewIndex, QPrinter& printer, int windowDpi)
{
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    QtCanvas canvas(painter, Device(printer.resolution(), CanvasTarget::kPrinter, windowDpi));
    return PageCountByIndex(viewIndex, doc, canvas,
                            LogicalRect(canvas, QSize(printer.width(), printer.height())));
}

void PrintPages(const CZeltDoc& doc, int viewIndex, QPrinter& printer, int first, int last, int windowDpi)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The printer's own margins stand for the page's.
    DrawViewPages(
        doc, {viewIndex}, painter, printer.resolution(), QSize(printer.width(), printer.height()), 0,
        windowDpi, [&printer] { printer.newPage(); }, first, last);
}
