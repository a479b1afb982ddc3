#include "widgets/CCurtainCtrl.h"

#include "platform/QtCanvas.h"
#include "res/StringTable.h"
#include "widgets/CurtainEditCommand.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

constexpr std::int64_t kFullTurn = 3600;
constexpr std::int64_t kZenith = 900;
// Corners are drawn held within a turn either side of north (their copies within kMaxTurn turns
// more), so that a damaged curtain cannot ask for a hatch millions of pixels wide.
constexpr std::int64_t kCornerAzimuthMin = -kFullTurn;
constexpr std::int64_t kCornerAzimuthMax = 2 * kFullTurn;
constexpr int kMaxTurn = 2;
constexpr int kGridStep = 100;      // a grid line every 10°
constexpr int kMajorGridStep = 300; // solid and labelled every 30°
constexpr int kHandleRadius = 5;    // pixels within which the mouse takes a corner
constexpr int kHandleSide = 7;
constexpr int kSelectedPenWidth = 2;
constexpr std::size_t kMinPolygonCorners = 3;

const QColor kCyan(0, 255, 255);
const QColor kGridGrey(128, 128, 128);
const QColor kAxisTitleNavy(0, 0, 128);
const QColor kSelection(0, 0, 255);
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Brush kCurtainBrush{BrushStyle::kHatched, kBlack, HatchStyle::kFDiagonal};
constexpr Pen kNullPen{PenStyle::kNull, 0, kBlack};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The turns t for which the points moved by -t turns overlap the sky 0..3600, within ±kMaxTurn.
std::pair<int, int> TurnsShown(const std::vector<CurtainPoint>& points)
{
    std::int64_t minX = kCornerAzimuthMax;
    std::int64_t maxX = kCornerAzimuthMin;
    for (const CurtainPoint& p : points) {
        const std::int64_t x = std::clamp<std::int64_t>(p.x, kCornerAzimuthMin, kCornerAzimuthMax);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    const auto first = static_cast<int>(std::max<std::int64_t>(-kMaxTurn, FloorDiv(minX, kFullTurn) - 1));
    const auto last = static_cast<int>(std::min<std::int64_t>(kMaxTurn, FloorDiv(maxX, kFullTurn)));
    return {first, last};
}

} // namespace

// The shortcuts hold in the whole window, so that Ctrl+Z works with the focus on a button too; an
// edit with the focus keeps them for its own text.
CCurtainCtrl::CCurtainCtrl(QWidget* parent)
    : QWidget(parent), undoAction_(new QAction(this)), redoAction_(new QAction(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    undoAction_->setShortcuts(QKeySequence::Undo);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence shiftUndo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    if (!redoKeys.contains(shiftUndo))
        redoKeys.append(shiftUndo);
    redoAction_->setShortcuts(redoKeys);
    addAction(undoAction_);
    addAction(redoAction_);
    connect(undoAction_, &QAction::triggered, this, &CCurtainCtrl::Undo);
    connect(redoAction_, &QAction::triggered, this, &CCurtainCtrl::Redo);
    connect(&history_, &QUndoStack::indexChanged, this, &CCurtainCtrl::UpdateActions);
    UpdateActions();
}

void CCurtainCtrl::SetCurtain(const CObstructionArray& curtain)
{
    history_.clear();
    curtain_ = curtain;
    drawing_.clear();
    Deselect();
    UpdateActions();
    update();
}

void CCurtainCtrl::ReplaceObstructions(std::vector<CObstruction> obstructions)
{
    drawing_.clear();
    Deselect();
    Commit(std::move(obstructions), CurtainEditCommand::kNoDrag);
    UpdateActions();
}

// Pushing runs the command, which shows `after`; a change to the same polygons is no step.
void CCurtainCtrl::Commit(std::vector<CObstruction> after, int drag)
{
    if (after == curtain_.obstructions)
        return;
    history_.push(new CurtainEditCommand(
        curtain_.obstructions, std::move(after),
        [this](const std::vector<CObstruction>& shown) { ShowObstructions(shown); }, drag));
}

void CCurtainCtrl::ShowObstructions(const std::vector<CObstruction>& obstructions)
{
    curtain_.obstructions = obstructions;
    update();
}

void CCurtainCtrl::Deselect()
{
    selectedPolygon_ = -1;
    selectedCorner_ = -1;
    dragged_ = {};
}

// Redo waits while a polygon is being drawn: it would bring back polygons under the open one.
void CCurtainCtrl::UpdateActions()
{
    undoAction_->setEnabled(Drawing() || history_.canUndo());
    redoAction_->setEnabled(!Drawing() && history_.canRedo());
}

void CCurtainCtrl::SetElevationLimit(int tenths)
{
    curtain_.elevLowTenths = tenths;
    update();
}

QRect CCurtainCtrl::PlotRect() const
{
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height();
    const int gap = std::max(2, h / 4);
    const int left = fm.horizontalAdvance(QStringLiteral("90")) + 2 * gap + h / 3;
    const int top = h + h / 2 + gap; // the title, and the top label centred on the plot's edge
    const int right = fm.horizontalAdvance(QStringLiteral("360")) / 2 + gap;
    const int bottom = h / 3 + gap + 2 * h + gap;
    return rect().adjusted(left, top, -right, -bottom);
}

QSize CCurtainCtrl::sizeHint() const
{
    const int h = fontMetrics().height();
    return {40 * h, 16 * h};
}

QSize CCurtainCtrl::minimumSizeHint() const
{
    const int h = fontMetrics().height();
    return {20 * h, 8 * h};
}

// Azimuth 0..3600 and elevation 0..900 of the nearest direction on the plot.
CurtainPoint CCurtainCtrl::DirectionAt(QPointF pixel) const
{
    const QRect plot = PlotRect();
    const double az = (pixel.x() - plot.left()) * kFullTurn / std::max(1, plot.width());
    const double el = (plot.top() + plot.height() - pixel.y()) * kZenith / std::max(1, plot.height());
    return {static_cast<std::int32_t>(std::clamp<double>(std::round(az), 0, kFullTurn)),
            static_cast<std::int32_t>(std::clamp<double>(std::round(el), 0, kZenith))};
}

QPointF CCurtainCtrl::PixelAt(std::int64_t az, std::int64_t el) const
{
    const QRect plot = PlotRect();
    const double x = static_cast<double>(
        std::clamp(az, kCornerAzimuthMin - kMaxTurn * kFullTurn, kCornerAzimuthMax + kMaxTurn * kFullTurn));
    const double y = static_cast<double>(std::clamp<std::int64_t>(el, 0, kZenith));
    return {plot.left() + x * plot.width() / kFullTurn,
            plot.top() + plot.height() - y * plot.height() / kZenith};
}

CCurtainCtrl::CornerHit CCurtainCtrl::FindCorner(QPointF pixel) const
{
    const auto& obstructions = curtain_.obstructions;
    for (int i = static_cast<int>(obstructions.size()) - 1; i >= 0; --i) {
        const std::vector<CurtainPoint>& points = obstructions[static_cast<std::size_t>(i)].points;
        const auto [first, last] = TurnsShown(points);
        for (int c = 0; c < static_cast<int>(points.size()); ++c) {
            const CurtainPoint& p = points[static_cast<std::size_t>(c)];
            for (int turn = first; turn <= last; ++turn) {
                const QPointF d = PixelAt(p.x - turn * kFullTurn, p.y) - pixel;
                if (std::hypot(d.x(), d.y()) <= kHandleRadius)
                    return {i, c, turn};
            }
        }
    }
    return {};
}

// A corner after the first is placed the shorter way round from the one before, so that a polygon
// drawn across north runs on past 3600 (or below 0) instead of jumping back across the plot.
void CCurtainCtrl::AddCorner(CurtainPoint direction)
{
    if (!drawing_.empty()) {
        const std::int64_t previous = drawing_.back().x;
        std::int64_t best = direction.x;
        for (const std::int64_t candidate : {direction.x - kFullTurn, direction.x + kFullTurn}) {
            if (std::llabs(candidate - previous) < std::llabs(best - previous))
                best = candidate;
        }
        direction.x = static_cast<std::int32_t>(best);
    }
    drawing_.push_back(direction);
    UpdateActions();
    update();
}

// Fewer than 3 corners obstruct nothing: such a polygon is dropped rather than stored. The whole
// polygon is one step, so that one undo takes it away.
void CCurtainCtrl::ClosePolygon()
{
    std::vector<CurtainPoint> corners = std::move(drawing_);
    drawing_.clear();
    if (corners.size() >= kMinPolygonCorners) {
        std::vector<CObstruction> after = curtain_.obstructions;
        after.push_back(CObstruction{std::move(corners)});
        Commit(std::move(after), CurtainEditCommand::kNoDrag);
        selectedPolygon_ = static_cast<int>(curtain_.obstructions.size()) - 1;
        selectedCorner_ = -1;
    }
    UpdateActions();
    update();
}

void CCurtainCtrl::CancelPolygon()
{
    drawing_.clear();
    UpdateActions();
    update();
}

// A corner goes on its own while the polygon keeps 3; otherwise the whole polygon goes.
void CCurtainCtrl::DeleteSelection()
{
    if (selectedPolygon_ < 0)
        return;
    std::vector<CObstruction> after = curtain_.obstructions;
    auto& points = after[static_cast<std::size_t>(selectedPolygon_)].points;
    const bool cornerOnly = selectedCorner_ >= 0 && points.size() > kMinPolygonCorners;
    if (cornerOnly)
        points.erase(points.begin() + selectedCorner_);
    else
        after.erase(after.begin() + selectedPolygon_);
    Commit(std::move(after), CurtainEditCommand::kNoDrag);
    if (!cornerOnly)
        selectedPolygon_ = -1;
    selectedCorner_ = -1;
    // A drag under way may hold the corner that went.
    dragged_ = {};
}

// While a polygon is being drawn its last corner goes; otherwise the last change is taken back.
// The selection and a drag under way may name polygons that are gone: they are dropped.
void CCurtainCtrl::Undo()
{
    if (Drawing()) {
        drawing_.pop_back();
        UpdateActions();
        update();
        return;
    }
    Deselect();
    history_.undo();
    update();
}

void CCurtainCtrl::Redo()
{
    if (Drawing())
        return;
    Deselect();
    history_.redo();
    update();
}

void CCurtainCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF pixel = event->position();
    const CurtainPoint direction = DirectionAt(pixel);
    if (Drawing()) {
        AddCorner(direction);
        return;
    }
    // Shift starts a new polygon even over an existing one.
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        const CornerHit hit = FindCorner(pixel);
        if (hit.polygon >= 0) {
            selectedPolygon_ = hit.polygon;
            selectedCorner_ = hit.corner;
            dragged_ = hit;
            ++drags_;
            update();
            return;
        }
        const int inside = curtain_.FindObstruction(direction.x, direction.y);
        if (inside >= 0) {
            selectedPolygon_ = inside;
            selectedCorner_ = -1;
            update();
            return;
        }
    }
    selectedPolygon_ = -1;
    selectedCorner_ = -1;
    AddCorner(direction);
}

void CCurtainCtrl::mouseMoveEvent(QMouseEvent* event)
{
    mouse_ = event->position();
    const CurtainPoint direction = DirectionAt(mouse_);
    // The frame's right and bottom lines, at 3600 and at 0, belong to the plot.
    if (PlotRect().adjusted(0, 0, 1, 1).contains(mouse_.toPoint()))
        Q_EMIT PointerMoved(static_cast<long>(direction.x % kFullTurn), static_cast<long>(direction.y));
    if (dragged_.polygon >= 0 && (event->buttons() & Qt::LeftButton)) {
        std::vector<CObstruction> after = curtain_.obstructions;
        after[static_cast<std::size_t>(dragged_.polygon)].points[static_cast<std::size_t>(dragged_.corner)] =
            {static_cast<std::int32_t>(direction.x + dragged_.turn * kFullTurn), direction.y};
        Commit(std::move(after), drags_);
    } else if (Drawing()) {
        update();
    }
}

void CCurtainCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragged_ = {};
    QWidget::mouseReleaseEvent(event);
}

// The press before the double-click has set the last corner; the double-click only closes.
void CCurtainCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && Drawing())
        ClosePolygon();
}

void CCurtainCtrl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Drawing()) {
            ClosePolygon();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (Drawing()) {
            CancelPolygon();
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (selectedPolygon_ >= 0) {
            DeleteSelection();
            return;
        }
        break;
    default:
        break;
    }
    // Unused keys go on to the dialog: Return for OK, Escape for Cancel.
    QWidget::keyPressEvent(event);
}

void CCurtainCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect plot = PlotRect();
    painter.fillRect(rect(), palette().color(QPalette::Base));
    PaintHatched(painter, plot);
    PaintGrid(painter, plot);
    PaintAxes(painter, plot);
    PaintEditing(painter);
}

// The band below the lower limit and every polygon of more than one corner, with the Polar view's
// hatch, each polygon also at its copies a turn away.
void CCurtainCtrl::PaintHatched(QPainter& painter, const QRect& plot) const
{
    painter.save();
    painter.setClipRect(plot.adjusted(0, 0, 1, 1));
    {
        CanvasDevice device;
        device.dpiX = logicalDpiX();
        device.dpiY = logicalDpiY();
        device.target = CanvasTarget::kScreen;
        QtCanvas canvas(painter, device);
        canvas.SaveState();
        canvas.UseDevicePixels();
        canvas.SetBkColor(Rgb(kCyan.red(), kCyan.green(), kCyan.blue()));
        canvas.SetBkMode(BackgroundMode::kOpaque);
        canvas.SelectPen(kNullPen);
        canvas.SelectBrush(kCurtainBrush);
        const auto toPoint = [](QPointF p) { return Point{qRound(p.x()), qRound(p.y())}; };
        if (curtain_.elevLowTenths >= 1) {
            const Point top = toPoint(PixelAt(0, curtain_.elevLowTenths));
            const Point bottom = toPoint(PixelAt(kFullTurn, 0));
            const std::vector<Point> band{top, {bottom.x, top.y}, bottom, {top.x, bottom.y}};
            canvas.Polygon(band);
        }
        for (const CObstruction& obstruction : curtain_.obstructions) {
            if (obstruction.points.size() <= 1)
                continue;
            const auto [first, last] = TurnsShown(obstruction.points);
            for (int turn = first; turn <= last; ++turn) {
                std::vector<Point> points;
                for (const CurtainPoint& p : obstruction.points)
                    points.push_back(toPoint(PixelAt(p.x - turn * kFullTurn, p.y)));
                canvas.Polygon(points);
            }
        }
        canvas.RestoreState();
    }
    painter.restore();
}

// Every 10°: solid grey at multiples of 30°, dotted black between, as on the Polar view.
void CCurtainCtrl::PaintGrid(QPainter& painter, const QRect& plot) const
{
    painter.save();
    const QPen major(kGridGrey, 0);
    const QPen minor(Qt::black, 0, Qt::DotLine);
    for (int az = kGridStep; az < kFullTurn; az += kGridStep) {
        painter.setPen(az % kMajorGridStep == 0 ? major : minor);
        const double x = PixelAt(az, 0).x();
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.top() + plot.height()));
    }
    for (int el = kGridStep; el < kZenith; el += kGridStep) {
        painter.setPen(el % kMajorGridStep == 0 ? major : minor);
        const double y = PixelAt(0, el).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.left() + plot.width(), y));
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(plot.left(), plot.top(), plot.width(), plot.height()));
    painter.restore();
}

// Ticks and degree labels every 30° below and left of the plot, elevation labels every 10° when
// they fit, and the axis titles in navy.
void CCurtainCtrl::PaintAxes(QPainter& painter, const QRect& plot) const
{
    painter.save();
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height();
    const int gap = std::max(2, h / 4);
    const int tick = h / 3;
    const double bottom = plot.top() + plot.height();
    painter.setPen(QPen(Qt::black, 0));
    for (int az = 0; az <= kFullTurn; az += kMajorGridStep) {
        const double x = PixelAt(az, 0).x();
        painter.drawLine(QPointF(x, bottom), QPointF(x, bottom + tick));
        const QString label = QString::number(az / 10);
        const int w = fm.horizontalAdvance(label);
        painter.drawText(QPointF(x - w / 2.0, bottom + tick + gap + fm.ascent()), label);
    }
    const int elLabelStep =
        std::int64_t{plot.height()} * kGridStep / kZenith >= h ? kGridStep : kMajorGridStep;
    for (int el = 0; el <= kZenith; el += elLabelStep) {
        const double y = PixelAt(0, el).y();
        painter.drawLine(QPointF(plot.left() - tick, y), QPointF(plot.left(), y));
        const QString label = QString::number(el / 10);
        const int w = fm.horizontalAdvance(label);
        painter.drawText(QPointF(plot.left() - tick - gap - w, y - h / 2.0 + fm.ascent()), label);
    }
    painter.setPen(kAxisTitleNavy);
    const QString azTitle = QString::fromUtf8(LoadString(kIdsAzDeg));
    painter.drawText(QPointF(plot.left() + plot.width() - fm.horizontalAdvance(azTitle),
                             bottom + tick + gap + h + fm.ascent()),
                     azTitle);
    painter.drawText(QPointF(plot.left() - tick - gap - fm.horizontalAdvance(QStringLiteral("90")),
                             plot.top() - gap - fm.descent()),
                     QString::fromUtf8(LoadString(kIdsEvDeg)));
    painter.restore();
}

// Outlines of every polygon, the selected one with its corners, and the polygon being drawn with
// a line on to the mouse.
void CCurtainCtrl::PaintEditing(QPainter& painter) const
{
    painter.save();
    const QRect plot = PlotRect().adjusted(0, 0, 1, 1);
    const QRect withHandles = plot.adjusted(-kHandleSide, -kHandleSide, kHandleSide, kHandleSide);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& obstructions = curtain_.obstructions;
    for (std::size_t i = 0; i < obstructions.size(); ++i) {
        const std::vector<CurtainPoint>& points = obstructions[i].points;
        const bool selected = static_cast<int>(i) == selectedPolygon_;
        painter.setClipRect(plot);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(selected ? QPen(kSelection, kSelectedPenWidth) : QPen(Qt::black, 0));
        const auto [first, last] = TurnsShown(points);
        for (int turn = first; turn <= last; ++turn) {
            QPolygonF polygon;
            for (const CurtainPoint& p : points)
                polygon << PixelAt(p.x - turn * kFullTurn, p.y);
            painter.drawPolygon(polygon);
        }
        if (selected) {
            painter.setClipRect(withHandles);
            PaintCorners(painter, points, selectedCorner_);
        }
    }
    if (Drawing()) {
        painter.setClipRect(withHandles);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kSelection, kSelectedPenWidth));
        const auto [first, last] = TurnsShown(drawing_);
        for (int turn = first; turn <= last; ++turn) {
            QPolygonF line;
            for (const CurtainPoint& p : drawing_)
                line << PixelAt(p.x - turn * kFullTurn, p.y);
            painter.drawPolyline(line);
        }
        if (rect().contains(mouse_.toPoint())) {
            painter.setPen(QPen(kSelection, 0, Qt::DashLine));
            const CurtainPoint& lastCorner = drawing_.back();
            const std::int64_t turn = FloorDiv(lastCorner.x, kFullTurn);
            painter.drawLine(PixelAt(lastCorner.x - turn * kFullTurn, lastCorner.y), mouse_);
        }
        PaintCorners(painter, drawing_, static_cast<int>(drawing_.size()) - 1);
    }
    painter.restore();
}

void CCurtainCtrl::PaintCorners(QPainter& painter, const std::vector<CurtainPoint>& points,
                                int selected) const
{
    const auto [first, last] = TurnsShown(points);
    painter.setPen(QPen(kSelection, 0));
    for (int c = 0; c < static_cast<int>(points.size()); ++c) {
        const CurtainPoint& p = points[static_cast<std::size_t>(c)];
        painter.setBrush(c == selected ? QBrush(kSelection) : QBrush(Qt::white));
        for (int turn = first; turn <= last; ++turn) {
            const QPointF centre = PixelAt(p.x - turn * kFullTurn, p.y);
            painter.drawRect(QRectF(centre.x() - kHandleSide / 2.0, centre.y() - kHandleSide / 2.0,
                                    kHandleSide, kHandleSide));
        }
    }
}
