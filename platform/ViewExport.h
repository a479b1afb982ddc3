#pragma once

#include "platform/QtCanvas.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>
#include <string>

class CZeltDoc;
class QPrinter;

// The one way out of the window for a view: the clipboard's pictures, the files of --render and
// --report, and the printer all draw here, with the same drawing as the window's. Paper and files
// follow the printer's rules; the clipboard's pictures count as neither screen nor printer.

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

// Writes view `viewIndex` in the format of the path's extension: a PNG at 150 dpi (lower for pages
// over 32 megapixels at that resolution, so that one stays under 256 MB of memory) or an SVG whose
// size and view box are in millimetres, each one page of `page`, or a PDF of as many pages of
// `page` as the view has on paper (every almanac record). False with a reason when the extension
// names no format or the file cannot be written; an existing file is replaced only by a complete one.
bool ExportView(const CZeltDoc& doc, int viewIndex, const std::string& path, PageSizeMm page,
                std::string& error);

// Every view in view order, each with its pages, into one PDF.
bool ExportReport(const CZeltDoc& doc, const std::string& path, PageSizeMm page, std::string& error);

// Writes `image` as a PNG file; false with a reason when it cannot.
bool SavePng(const QImage& image, const std::string& path, std::string& error);

// The clipboard's pictures of a graph view, `extent` logical units square: an SVG with its view box
// in the generator's pixels at 10 per millimetre, and an image at `dpi`; `pageSlot` names the page of
// the views with pages.
QByteArray CopySvg(const CZeltDoc& doc, int viewIndex, int pageSlot, int extent, int windowDpi);
QImage CopyImage(const CZeltDoc& doc, int viewIndex, int pageSlot, int extent, int dpi);

// Printing and its preview: the pages of view `viewIndex` on `printer`, and drawing pages first to
// last (from 1). `windowDpi` is the window's, at which images keep their pixel size.
int PrintedPageCount(const CZeltDoc& doc, int viewIndex, QPrinter& printer, int windowDpi);
void PrintPages(const CZeltDoc& doc, int viewIndex, QPrinter& printer, int first, int last, int windowDpi);
