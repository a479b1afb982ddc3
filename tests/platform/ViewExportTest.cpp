/*
 * Exports document views to PNG, SVG and PDF files and checks the results. It reads back page
 * sizes, resolution and where ink lies on the page. It also checks the page count of a full
 * report, the printer's colours in files as against clipboard pictures, and how failures are
 * reported. ViewDocumentTest supplies a document with an epoch in which every view has something
 * to draw. Each test writes into the fixture's data folder through Output.
 */
#include "platform/ViewExport.h"
#include "CanvasDrawing.h"
#include "ViewDocument.h"
#include "views/TimeGraph.h"
#include "views/ViewTable.h"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace
{

namespace fs = std::filesystem;

// A4 landscape at 150 dpi, rounded to whole pixels.
constexpr int kA4PngWidth = 1754;
// 297 mm × 150 / 25.4 = 1753.9, giving 1754; 210 mm gives 1240.2, giving 1240.
constexpr int kA4PngHeight = 1240;

// An unreadable file yields an empty array, so later content checks fail instead of throwing.
QByteArray ReadBytes(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page sizes of a PDF as its MediaBox entries give them, in points.
std::vector<std::pair<double, double>> PdfPageSizes(const QByteArray& pdf)
{
    // Only boxes whose origin is written as 0 0 are matched. Each match counts as one page.
    static const std::regex kMediaBox(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
    const std::string text = pdf.toStdString();
    std::vector<std::pair<double, double>> sizes;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kMediaBox); it != std::sregex_iterator();
         ++it)
        sizes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return sizes;
}

int InkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += IsInk(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Only the last extension counts, and letter case is ignored. A bare name with no dot, or an
// unknown final extension, gives nullopt.
TEST(ExportFormatOf, NamesTheFormatByTheExtensionInAnyCase)
{
    EXPECT_EQ(ExportFormatOf("view.png"), ExportFormat::kPng);
    EXPECT_EQ(ExportFormatOf("dir.pdf/View.SVG"), ExportFormat::kSvg);
    EXPECT_EQ(ExportFormatOf("/tmp/report.Pdf"), ExportFormat::kPdf);
    EXPECT_EQ(ExportFormatOf("view.jpg"), std::nullopt);
    EXPECT_EQ(ExportFormatOf("png"), std::nullopt);
    EXPECT_EQ(ExportFormatOf("view.png.txt"), std::nullopt);
}

class ViewExportTest : public ViewDocumentTest
{
  protected:
    // Every output goes into the fixture's data folder, so tests don't share files outside it.
    fs::path Output(const std::string& name) const { return fs::path(DataFolder()) / name; }
};

TEST_F(ViewExportTest, APngPageIsA4LandscapeAt150DpiWithTheViewOnIt)
{
    CZeltDoc& doc = MakeViewDocument();
    const fs::path path = Output("schedule.png");
    std::string error;
    ASSERT_TRUE(ExportView(doc, kViewSchedule, path.string(), PageSizeMm{}, error)) << error;
    const QImage image(QString::fromStdString(path.string()), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kA4PngWidth, kA4PngHeight));
    // 150 dots per inch / 0.0254 m = 5905.5, rounded to 5906 dots per metre.
    EXPECT_EQ(image.dotsPerMeterX(), 5906); // 150 dpi
    // The page keeps a white border of 10 mm (59 pixels); the view lies inside it.
    const QRect ink = InkBounds(image);
    EXPECT_GE(ink.left(), 59);
    EXPECT_GE(ink.top(), 59);
    EXPECT_LT(ink.right(), kA4PngWidth - 59);
    EXPECT_LT(ink.bottom(), kA4PngHeight - 59);
    // The view must cover more than half the page's width, so it is not drawn shrunk in a corner.
    EXPECT_GT(ink.width(), kA4PngWidth / 2);
}

// A page smaller than a view's smallest layout shows the whole view smaller, inside the margin,
// rather than the part of it that fits; a large page keeps the view at its size.
TEST_F(ViewExportTest, EveryViewFitsInsideTheMarginOfAnyPage)
{
    CZeltDoc& doc = MakeViewDocument();
    constexpr int kPngDpi = 150;
    constexpr double kMarginMm = 10;
    // A small portrait page, a small landscape page and A4 landscape are each tried against every
    // view.
    const PageSizeMm pages[] = {{120, 80}, {80, 120}, {297, 210}};
    for (int view = 0; view < kViewIndexCount; ++view) {
        for (const PageSizeMm page : pages) {
            SCOPED_TRACE(std::to_string(view) + " on " + std::to_string(page.width) + " x " +
                         std::to_string(page.height) + " mm");
            const fs::path path = Output("fit.png");
            std::string error;
            ASSERT_TRUE(ExportView(doc, view, path.string(), page, error)) << error;
            const QImage image(QString::fromStdString(path.string()), "PNG");
            // Truncates to whole pixels: 10 mm at 150 dpi is 59.06, giving 59.
            const auto pixels = [](double mm) { return static_cast<int>(mm * kPngDpi / 25.4); };
            const QRect inside(pixels(kMarginMm), pixels(kMarginMm), image.width() - 2 * pixels(kMarginMm),
                               image.height() - 2 * pixels(kMarginMm));
            const QRect ink = InkBounds(image);
            // A one-pixel allowance on each side absorbs rounding between the exporter's margin
            // and this truncated one.
            EXPECT_TRUE(inside.adjusted(-1, -1, 1, 1).contains(ink))
                << "ink " << ink.left() << "," << ink.top() << " to " << ink.right() << "," << ink.bottom();
            // A plot is shrunk no more than it has to be: it fills the paper's width or height.
            if (FindTimeGraph(view) != nullptr || view == kViewPolar) {
                EXPECT_TRUE(ink.width() > inside.width() * 2 / 3 || ink.height() > inside.height() * 2 / 3);
            }
        }
    }
}

TEST_F(ViewExportTest, AnSvgPageIsSizedInMillimetresAndRendersTheView)
{
    CZeltDoc& doc = MakeViewDocument();
    const fs::path path = Output("at-time.svg");
    std::string error;
    ASSERT_TRUE(ExportView(doc, kViewAtTime, path.string(), PageSizeMm{200, 150}, error)) << error;
    const QByteArray svg = ReadBytes(path);
    // The page is given in millimetres, and its viewBox uses the same numbers, so one user unit is
    // one millimetre.
    EXPECT_TRUE(svg.contains(R"(width="200mm" height="150mm")")) << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains(R"(viewBox="0 0 200 150")"));
    EXPECT_TRUE(svg.contains("Predicted SVs - At Time"));

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // Rendering the SVG into a 400 by 300 image shows it actually draws something, beyond merely
    // naming the view's title.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    EXPECT_GT(InkPixels(image), 100);
}

TEST_F(ViewExportTest, APdfPageIsLandscapeWhenWiderThanTall)
{
    CZeltDoc& doc = MakeViewDocument();
    const struct {
        PageSizeMm page;
        double widthPt;
        double heightPt;
    } cases[] = {
        {PageSizeMm{}, 842, 595}, {PageSizeMm{210, 297}, 595, 842}, {PageSizeMm{400, 100}, 1134, 283}};
    constexpr double kPointSlack = 1;
    for (const auto& c : cases) {
        const fs::path path = Output("view.pdf");
        std::string error;
        ASSERT_TRUE(ExportView(doc, kViewSchedule, path.string(), c.page, error)) << error;
        const QByteArray pdf = ReadBytes(path);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        const auto sizes = PdfPageSizes(pdf);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_NEAR(sizes[0].first, c.widthPt, kPointSlack);
        EXPECT_NEAR(sizes[0].second, c.heightPt, kPointSlack);
    }
}

// Paper holds every almanac record, as many to a sheet as fit; the other views take a page each.
TEST_F(ViewExportTest, TheReportHasOnePagePerViewAndEveryAlmanacRecord)
{
    CZeltDoc& doc = MakeViewDocument();
    const fs::path almanac = Output("almanac.pdf");
    const fs::path report = Output("report.pdf");
    std::string error;
    ASSERT_TRUE(ExportView(doc, kViewAlmanac, almanac.string(), PageSizeMm{}, error)) << error;
    ASSERT_TRUE(ExportReport(doc, report.string(), PageSizeMm{}, error)) << error;
    const std::size_t almanacPages = PdfPageSizes(ReadBytes(almanac)).size();
    // The almanac's own export gives its page count, which the report must contain in full.
    EXPECT_GT(almanacPages, 1u) << "31 records do not fit one sheet";
    const QByteArray pdf = ReadBytes(report);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Every view except the almanac takes exactly one page, and the almanac adds all of its
    // sheets.
    EXPECT_EQ(PdfPageSizes(pdf).size(), kViewIndexCount - 1 + almanacPages);
}

// Pixels of exactly `colour`.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// Files are paper: the unhealthy satellite's bar (PRN 7 in the shipped almanac) is the printer's
// grey, where a picture for the clipboard draws it in the screen's light grey.
TEST_F(ViewExportTest, ExportedPicturesFollowThePrintersRules)
{
    CZeltDoc& doc = MakeViewDocument();
    const fs::path path = Output("schedule.png");
    std::string error;
    ASSERT_TRUE(ExportView(doc, kViewSchedule, path.string(), PageSizeMm{}, error)) << error;
    QImage paper;
    ASSERT_TRUE(paper.load(QString::fromStdString(path.string())));
    constexpr int kClipboardExtent = 16000; // 160 mm square
    // The picture uses the paper's logical DPI, so both images are drawn at the same scale and
    // their pixel counts are comparable.
    const QImage picture = CopyImage(doc, kViewSchedule, doc.Engine().Available().First(), kClipboardExtent,
                                     paper.logicalDpiX());
    // The unhealthy satellite's bar must account for at least this many pixels more in the
    // expected grey.
    constexpr int kBarPixels = 100;
    const QRgb grey = qRgb(128, 128, 128);
    const QRgb lightGrey = qRgb(192, 192, 192);
    EXPECT_GT(CountPixels(paper, grey), CountPixels(picture, grey) + kBarPixels);
    EXPECT_GT(CountPixels(picture, lightGrey), CountPixels(paper, lightGrey) + kBarPixels);
}

TEST_F(ViewExportTest, AFileThatCannotBeWrittenIsAFailureWithAReason)
{
    CZeltDoc& doc = MakeViewDocument();
    for (const char* name : {"view.png", "view.svg", "view.pdf"}) {
        // The folder "missing" is never created, so each format's write fails.
        const fs::path path = Output("missing") / name;
        std::string error;
        EXPECT_FALSE(ExportView(doc, kViewSchedule, path.string(), PageSizeMm{}, error)) << name;
        // The error must name the path, and no partial file may be left behind.
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(path));
    }
    std::string error;
    EXPECT_FALSE(ExportReport(doc, (Output("missing") / "report.pdf").string(), PageSizeMm{}, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ViewExportTest, AnUnknownExtensionWritesNothing)
{
    CZeltDoc& doc = MakeViewDocument();
    const fs::path path = Output("view.gif");
    std::string error;
    EXPECT_FALSE(ExportView(doc, kViewSchedule, path.string(), PageSizeMm{}, error));
    // The error lists the accepted extensions, and nothing is written under the unknown name.
    EXPECT_NE(error.find(".png, .svg or .pdf"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
