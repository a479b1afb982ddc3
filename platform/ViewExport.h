#pragma once

#include <QImage>
#include <QSize>

#include <optional>
#include <string>

class CZeltDoc;

// Views drawn into files: the same drawing as the window's, on a page of paper or an image.

enum class ExportFormat {
    kPng,
    kSvg,
    kPdf,
};

// A page in millimetres; landscape A4 unless asked otherwise.
struct PageSizeMm {
    double width = 297;
    double height = 210;
};

// The file type that a path's extension names (.png, .svg or .pdf in any case); nothing otherwise.
std::optional<ExportFormat> ExportFormatOf(const std::string& path);

// View `viewIndex` drawn into an image of `pixels` device pixels at `dpi`, as a picture (no time
// cursor). A device pixel ratio above 1 gives the image that many physical pixels per device pixel.
QImage RenderViewImage(const CZeltDoc& doc, int viewIndex, QSize pixels, int dpi,
                       double devicePixelRatio = 1);

// Writes view `viewIndex` on one page of `page` in the format of the path's extension: a PNG at
// 150 dpi, an SVG whose size and view box are in millimetres, or a one-page PDF. False with a
// reason when the extension names no format or the file cannot be written; an existing file is
// replaced only by a complete one.
bool ExportView(const CZeltDoc& doc, int viewIndex, const std::string& path, PageSizeMm page,
                std::string& error);

// Every view, one page each in view order, into one PDF.
bool ExportReport(const CZeltDoc& doc, const std::string& path, PageSizeMm page, std::string& error);

// Writes `image` as a PNG file; false with a reason when it cannot.
bool SavePng(const QImage& image, const std::string& path, std::string& error);
