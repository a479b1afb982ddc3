/*
 * Shows one of the document's views, chosen by viewIndex. The view is drawn through the shared
 * renderers into a cached pixmap, and the time cursor is drawn over that picture on each paint.
 * Measuring, hit tests and tool tips use a 1×1 offscreen canvas at the screen's resolution, so
 * they see the same logical layout as the paint. OnUpdate turns the document's hints into either
 * dropping the picture or only repainting. Page turns, clicks, the wheel, copy, print and export
 * go through the by-index functions with the view's page slot. OnInitialUpdate registers the view
 * with the document, and the destructor removes it.
 */
#include "widgets/CZeltView.h"

#include "document/AlmanacPage.h"
#include "document/AtTimeReport.h"
#include "platform/TextContext.h"
#include "platform/ViewExport.h"
#include "views/AlmanacView.h"
#include "views/DaysView.h"
#include "views/MulDiv.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace
{

// Copied pictures are 160 mm square.
constexpr int kCopyExtent = 16000;
// Keyboard context menus open this far inside the view's top-left corner.
constexpr int kContextMenuOffsetPx = 5;
// The clipboard carries the SVG drawing under this type, next to the bitmap.
constexpr const char* kSvgMimeType = "image/svg+xml";
// Only marked for translation here; Translated translates the strings where they are used.
constexpr const char* kExportTitle = QT_TRANSLATE_NOOP("CZeltView", "Export View");
constexpr const char* kExportTypes =
    QT_TRANSLATE_NOOP("CZeltView", "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
constexpr TextContext Translated("CZeltView");

// A canvas only for measuring and hit tests, at the resolution of `device`.
class MeasuringCanvas
{
  public:
    // Members are built in declaration order, so the image exists before the painter opens on it
    // and the painter exists before the canvas.
    explicit MeasuringCanvas(const CanvasDevice& device)
        : image_(1, 1, QImage::Format_ARGB32), painter_(&image_), canvas_(painter_, device)
    {
    }
    QtCanvas& Get() { return canvas_; }

  private:
    QImage image_;
    QPainter painter_;
    QtCanvas canvas_;
};

// The device's size in pixels as a logical rectangle at the origin (DPtoLP of the client area).
Rect LogicalRect(Canvas& canvas, int widthPx, int heightPx)
{
    const Point corner = canvas.DeviceToLogical({widthPx, heightPx});
    return Rect{0, 0, corner.x, corner.y};
}

int FirstAvailable(const CZeltDoc& doc)
{
    // The first slot in the engine's available set; the Almanac page starts there.
    return doc.Engine().Available().First();
}

} // namespace

CZeltView::CZeltView(CZeltDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(10, 10);
}

CZeltView::~CZeltView()
{
    if (registered_)
        doc_.RemoveView(this);
}

void CZeltView::OnInitialUpdate()
{
    almanacSlot = FirstAvailable(doc_);
    // Each new view takes the document's next view index in turn, wrapping at kViewIndexCount, so
    // views opened one after another show different views.
    viewIndex = doc_.nextViewIndex;
    doc_.nextViewIndex = static_cast<std::uint16_t>((doc_.nextViewIndex + 1) % kViewIndexCount);
    // The flag keeps a second call from adding the view twice and tells the destructor to remove
    // it.
    if (!registered_) {
        doc_.AddView(this);
        registered_ = true;
    }
    OnUpdate(kHintCurrentTimeSet);
}

bool CZeltView::IsGraphView() const
{
    // Every index other than At Time and Almanac counts as a graph.
    return viewIndex != kViewAtTime && viewIndex != kViewAlmanac;
}

void CZeltView::OnUpdate(int hint)
{
    switch (hint) {
    case kHintCurrentTimeStepped:
        // The graphs keep their picture and draw the cursor at the new time over it.
        if (IsGraphView())
            update();
        else if (viewIndex == kViewAtTime)
            Invalidate();
        break;
    case kHintDopChanged:
        // Only these four views depend on the DOP settings.
        if (viewIndex == kViewAtTime || viewIndex == kViewPolar || viewIndex == kViewGdop ||
            viewIndex == kViewDays)
            Invalidate();
        break;
    case kHintPredictionChanged:
        // The Almanac page does not depend on the prediction.
        if (viewIndex != kViewAlmanac)
            Invalidate();
        break;
    case kHintAlmanacLoaded:
        // A newly loaded almanac may not hold the old slot, so the page goes back to the first
        // available one.
        almanacSlot = FirstAvailable(doc_);
        Invalidate();
        break;
    default:
        Invalidate();
        break;
    }
}

bool CZeltView::OnCommand(int id)
{
    // Commands that name a view are checked first and switch to that view.
    if (const ViewDescription* view = FindViewByCommand(id)) {
        SelectView(view->index);
        return true;
    }
    switch (id) {
    case kIdEditCopy:
        OnEditCopy();
        return true;
    case kIdPageUp:
        TurnPage(-1);
        return true;
    case kIdPageDown:
        TurnPage(1);
        return true;
    default:
        return false;
    }
}

std::optional<CommandState> CZeltView::StateOf(int id) const
{
    const ViewDescription* view = FindViewByCommand(id);
    if (view == nullptr)
        return std::nullopt;
    CommandState state;
    // Only the shown view's command is marked as the radio choice.
    state.radio = viewIndex == view->index;
    return state;
}

void CZeltView::SelectView(int index)
{
    // Reselecting the shown view keeps its picture.
    if (viewIndex == index)
        return;
    viewIndex = static_cast<std::uint16_t>(index);
    Invalidate();
}

// Returns a reference so TurnPage can store the new slot. At Time and Schedule each keep their own
// slot, and every other view shares almanacSlot.
int& CZeltView::PageSlot()
{
    if (viewIndex == kViewAtTime)
        return atTimeSlot;
    return viewIndex == kViewSchedule ? scheduleSlot : almanacSlot;
}

void CZeltView::TurnPage(int step)
{
    MeasuringCanvas canvas(ScreenDevice());
    const Rect rect = LogicalRect(canvas.Get(), width(), height());
    // The logical rectangle is measured as the paint measures it. An unchanged slot means there is
    // no page that way, so nothing is redrawn.
    const int slot = TurnPageByIndex(viewIndex, doc_, canvas.Get(), rect, PageSlot(), step);
    if (slot == PageSlot())
        return;
    PageSlot() = slot;
    Invalidate();
}

void CZeltView::Invalidate()
{
    // The Days view's sky is computed, with progress, before the picture is dropped.
    if (viewIndex == kViewDays)
        PrepareDaysSky();
    picture_ = QPixmap();
    update();
}

void CZeltView::PrepareDaysSky()
{
    // The dialog's own event processing may ask for a picture meanwhile: it waits for the sky.
    constexpr int kProgressSteps = 100;
    constexpr int kProgressDelayMs = 100;
    // The progress dialog processes events, which may call Invalidate again; this guard stops a
    // nested computation.
    if (preparingDaysSky_)
        return;
    preparingDaysSky_ = true;
    QProgressDialog progress(QCoreApplication::translate("CZeltView", "Finding the observation days..."),
                             QString(), 0, kProgressSteps, this);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the work lasts longer than 100 ms.
    progress.setMinimumDuration(kProgressDelayMs);
    DaysSkyOf(doc_,
              [&progress](double share) { progress.setValue(static_cast<int>(share * kProgressSteps)); });
    preparingDaysSky_ = false;
}

CanvasDevice CZeltView::ScreenDevice() const
{
    CanvasDevice device;
    device.dpiX = logicalDpiX();
    device.dpiY = logicalDpiY();
    device.target = CanvasTarget::kScreen;
    // The background comes from the Base role, not Window.
    const QColor window = palette().color(QPalette::Base);
    device.windowColor =
        Rgb(static_cast<std::uint8_t>(window.red()), static_cast<std::uint8_t>(window.green()),
            static_cast<std::uint8_t>(window.blue()));
    device.windowDpi = logicalDpiX();
    return device;
}

void CZeltView::BuildPicture()
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, e.g. 400×300 at ratio 1.5 gives 600×450.
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    const CanvasDevice device = ScreenDevice();
    picture_.fill(QColor(device.windowColor.red, device.windowColor.green, device.windowColor.blue));
    QPainter painter(&picture_);
    QtCanvas canvas(painter, device);
    DrawViewByIndex(viewIndex, doc_, canvas, LogicalRect(canvas, width(), height()), PageSlot());
    // Counts full builds; repaints that draw only the cursor do not add to it.
    ++pictureBuilds_;
}

void CZeltView::paintEvent(QPaintEvent*)
{
    if (preparingDaysSky_ && picture_.isNull())
        return;
    // A move to a screen with another pixel ratio also rebuilds the picture.
    if (picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatioF())
        BuildPicture();
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    QtCanvas canvas(painter, ScreenDevice());
    // The cursor is drawn fresh on every paint, so a time step needs no rebuild.
    DrawCursorByIndex(viewIndex, doc_, canvas, LogicalRect(canvas, width(), height()));
}

void CZeltView::resizeEvent(QResizeEvent* event)
{
    // The next paint rebuilds the picture at the new size.
    picture_ = QPixmap();
    QWidget::resizeEvent(event);
}

void CZeltView::mousePressEvent(QMouseEvent* event)
{
    // A press with any button makes this the active view.
    Q_EMIT Activated(this);
    if (event->button() == Qt::LeftButton)
        OnLeftClick(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CZeltView::mouseMoveEvent(QMouseEvent* event)
{
    // A hand over the Almanac page's links while they lead somewhere.
    const bool onLink =
        viewIndex == kViewAlmanac && AlmanacLinkEnabled(AlmanacLinkAt(event->position().toPoint()));
    if (onLink)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

bool CZeltView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    MeasuringCanvas canvas(ScreenDevice());
    const Rect rect = LogicalRect(canvas.Get(), width(), height());
    const QPoint at = help->pos();
    const std::string tip = ToolTipAtPointByIndex(viewIndex, doc_, canvas.Get(), rect, PageSlot(),
                                                  canvas.Get().DeviceToLogical({at.x(), at.y()}));
    if (tip.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
    // The event counts as handled whether or not a tip was shown.
    return true;
}

void CZeltView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click counts as another click, so quick clicks on a link turn two pages.
    if (event->button() == Qt::LeftButton)
        OnLeftClick(event->position().toPoint());
    QWidget::mouseDoubleClickEvent(event);
}

int CZeltView::AlmanacLinkAt(QPoint point)
{
    MeasuringCanvas canvas(ScreenDevice());
    const Rect rect = LogicalRect(canvas.Get(), width(), height());
    return AlmanacPageHit(canvas.Get(), rect, canvas.Get().DeviceToLogical({point.x(), point.y()}));
}

bool CZeltView::AlmanacLinkEnabled(int link) const
{
    const SvSet& available = doc_.Engine().Available();
    // Page Up is live only above the first available slot, and Page Down only below the last.
    return (link == kIdPageUp && almanacSlot > available.First()) ||
           (link == kIdPageDown && almanacSlot < available.Last());
}

void CZeltView::OnLeftClick(QPoint point)
{
    if (viewIndex == kViewAlmanac) {
        const int link = AlmanacLinkAt(point);
        if (link == kIdPageUp)
            TurnPage(-1);
        else if (link == kIdPageDown)
            TurnPage(1);
        // On the Almanac page only the links answer; clicks elsewhere do nothing.
        return;
    }
    MeasuringCanvas canvas(ScreenDevice());
    const Rect rect = LogicalRect(canvas.Get(), width(), height());
    const Point logical = canvas.Get().DeviceToLogical({point.x(), point.y()});
    if (const double start = EpochStartAtPointByIndex(viewIndex, doc_, canvas.Get(), rect, logical);
        start >= 0) {
        const PredictionEngine& engine = doc_.Engine();
        doc_.OnEpochConfirmed(engine.TimeZone().ToLocal(start), engine.Duration());
        return;
    }
    // Only the time graphs answer with a time; a click outside their plot gives none.
    const double t = TimeAtPointByIndex(viewIndex, doc_, canvas.Get(), rect, logical);
    if (t < 0)
        return;
    doc_.OnTimeClicked(t);
}

void CZeltView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // A context menu opened from the keyboard appears just inside the view's top-left corner.
    ShowContextMenu(byMouse ? event->globalPos()
                            : mapToGlobal(QPoint(kContextMenuOffsetPx, kContextMenuOffsetPx)));
}

void CZeltView::keyPressEvent(QKeyEvent* event)
{
    // Shift+F10 opens the same menu.
    if (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)) {
        ShowContextMenu(mapToGlobal(QPoint(kContextMenuOffsetPx, kContextMenuOffsetPx)));
        return;
    }
    QWidget::keyPressEvent(event);
}

void CZeltView::wheelEvent(QWheelEvent* event)
{
    // A notch is 120 eighths of a degree; touchpads send less at a time, summed until a notch.
    constexpr int kNotch = 120;
    // Only the paged views turn pages; the other views pass the wheel on.
    if (viewIndex != kViewSchedule && viewIndex != kViewAlmanac && viewIndex != kViewAtTime) {
        QWidget::wheelEvent(event);
        return;
    }
    wheelTurn_ += event->angleDelta().y();
    while (std::abs(wheelTurn_) >= kNotch) {
        // Turning up turns back a page. Example: +250 turns back two pages and leaves 10, while
        // three touchpad steps of +40 turn one page on the third.
        const int step = wheelTurn_ > 0 ? -1 : 1;
        wheelTurn_ += step * kNotch;
        TurnPage(step);
    }
    event->accept();
}

void CZeltView::ShowContextMenu(QPoint globalPos)
{
    Q_EMIT Activated(this);
    // With no menu set, the press still makes this the active view.
    if (contextMenu_ != nullptr)
        contextMenu_->popup(globalPos);
}

void CZeltView::focusInEvent(QFocusEvent* event)
{
    Q_EMIT Activated(this);
    QWidget::focusInEvent(event);
}

std::unique_ptr<QMimeData> CZeltView::MakeCopyData()
{
    auto data = std::make_unique<QMimeData>();
    // At Time copies its whole text, and Almanac copies the page shown.
    if (viewIndex == kViewAtTime || viewIndex == kViewAlmanac) {
        const std::string text =
            viewIndex == kViewAtTime ? AtTimeText(doc_) : AlmanacPageText(doc_, almanacSlot);
        data->setText(QString::fromStdString(text));
        return data;
    }
    // The page on the screen, in the views with pages.
    data->setData(QString::fromLatin1(kSvgMimeType),
                  CopySvg(doc_, viewIndex, PageSlot(), kCopyExtent, logicalDpiX()));
    // The bitmap is copied along with the SVG, both 160 mm square.
    data->setImageData(CopyImage(doc_, viewIndex, PageSlot(), kCopyExtent, logicalDpiX()));
    return data;
}

void CZeltView::OnEditCopy()
{
    // The clipboard takes ownership of the released data.
    QGuiApplication::clipboard()->setMimeData(MakeCopyData().release());
}

int CZeltView::PageCount(QPrinter& printer)
{
    return PrintedPageCount(doc_, viewIndex, printer, logicalDpiX());
}

void CZeltView::PrintPages(QPrinter& printer, int first, int last)
{
    ::PrintPages(doc_, viewIndex, printer, first, last, logicalDpiX());
}

void CZeltView::OnFilePrint(QPrinter& printer)
{
    const int pages = PageCount(printer);
    QPrintDialog dialog(&printer, this);
    // The dialog can offer only pages 1 to the count for this printer.
    dialog.setMinMax(1, pages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int first = 1;
    int last = pages;
    if (printer.printRange() == QPrinter::PageRange) {
        // A typed range is clamped: with 3 pages, 2–9 prints 2–3.
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    PrintPages(printer, first, last);
}

void CZeltView::OnFileExport(QPrinter& printer)
{
    const ViewDescription* view = FindView(viewIndex);
    if (view == nullptr)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposed =
        QDir(folder).filePath(QString::fromLatin1(view->commandName) + QStringLiteral(".png"));
    // When chooseExportFile is set, it replaces the file dialog.
    const QString path = chooseExportFile ? chooseExportFile(proposed)
                                          : QFileDialog::getSaveFileName(this, Translated(kExportTitle),
                                                                         proposed, Translated(kExportTypes));
    if (path.isEmpty())
        return;
    // The export uses the printer's full paper size in millimetres.
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    std::string error;
    if (!ExportView(doc_, viewIndex, path.toStdString(), PageSizeMm{paper.width(), paper.height()}, error))
        doc_.GetUi().StopMessage(error);
}

void CZeltView::OnFilePrintPreview(QPrinter& printer)
{
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintPages(*target, 1, PageCount(*target)); });
    preview.exec();
}
