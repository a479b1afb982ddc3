/*
 * Edits a site curtain in a dialog. On first show, the dialog's `curtain` is loaded into a
 * CCurtainCtrl, and the lower limit goes into a text edit whose typed value the editor follows
 * live. The editor's pointer signal feeds the Az and Ev read-outs, and Import and Export pass the
 * editor's polygons to and from horizon files. On OK the limit text is checked, a polygon left
 * open is closed, `useCurtain` may be switched on, and the edited curtain is copied back into
 * `curtain`; Cancel writes nothing. All geometry is manual: the constructor sizes the widgets and
 * the dialog, and Relayout places them again on every resize.
 */
#include "widgets/CCurtainDlg.h"
#include "base/AngleUnits.h"

#include "base/Printf.h"
#include "engine/HorizonMask.h"
#include "engine/Ui.h"
#include "res/StringTable.h"
#include "widgets/CCurtainCtrl.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace
{

// Used both as the window title and as the title of the Use Curtain question.
constexpr const char* kTitle = QT_TRANSLATE_NOOP("CCurtainDlg", "Site Curtain");
constexpr double kElevMinDegrees = 0.0;
constexpr double kElevMaxDegrees = 89.9;
// These spell the bounds above for the range message shown on OK, so they must stay in step with
// the two numbers.
constexpr const char* kElevMinText = "0";
constexpr const char* kElevMaxText = "89.9";
constexpr double kTenthsPerDegree = 10.0;
// With 15 digits a stored 123 tenths prints as "12.3" rather than showing the binary error of 123
// * 0.1 that 17 digits would reveal.
constexpr int kSignificantDigits = 15;
constexpr int kSeparatorHeight = 2;
constexpr const char* kHorizonFilter =
    QT_TRANSLATE_NOOP("CCurtainDlg", "Horizon Files (*.txt *.hor *.csv);;All Files (*)");
constexpr const char* kImportTitle = QT_TRANSLATE_NOOP("CCurtainDlg", "Import Horizon");
constexpr const char* kReplaceOne =
    QT_TRANSLATE_NOOP("CCurtainDlg", "Replace the obstruction drawn with the horizon in %1?");
constexpr const char* kReplaceMany =
    QT_TRANSLATE_NOOP("CCurtainDlg", "Replace the %1 obstructions drawn with the horizon in %2?");
constexpr const char* kReplaceUndoable = QT_TRANSLATE_NOOP("CCurtainDlg", "Undo brings them back.");
constexpr const char* kOfferUseCurtain = QT_TRANSLATE_NOOP(
    "CCurtainDlg", "Use Curtain is off, so the prediction ignores the curtain. Switch Use Curtain on?");

// The smallest size the dialog may be dragged to: its size when it was first shown in this run.
QSize& FirstShownSize()
{
    // A function-local static shared by every dialog in the process; it stays an invalid QSize
    // until the first showEvent sets it.
    static QSize size;
    return size;
}

// The number at the start of the text, as "%lf" reads it, and where it ends; nothing when the text
// does not start with one.
std::optional<double> LeadingNumber(const std::string& text, std::size_t& end)
{
    std::size_t start = text.find_first_not_of(" \t\r\n\f\v");
    if (start == std::string::npos)
        return std::nullopt;
    bool negative = false;
    // The sign is taken by hand because std::from_chars does not accept a leading '+'.
    if (text[start] == '+' || text[start] == '-') {
        negative = text[start] == '-';
        ++start;
    }
    double value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // from_chars stops at the first character that cannot extend the number, so "12.5abc" yields
    // 12.5, and it is locale-independent; it also accepts "inf" and "nan".
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr == first)
        return std::nullopt;
    // The index just past the number, which EnteredNumber uses to look for anything trailing.
    end = static_cast<std::size_t>(ptr - text.data());
    return negative ? -value : value;
}

// While typing: a text that does not start with a number counts as 0.
double TypedNumber(const QString& text)
{
    std::size_t end = 0;
    // For example "12x" gives 12, while "abc" or an empty text gives 0.
    return LeadingNumber(text.toStdString(), end).value_or(0.0);
}

// On OK: the whole text must be one number, spaces around it allowed.
std::optional<double> EnteredNumber(const QString& text)
{
    const std::string s = text.toStdString();
    std::size_t end = 0;
    const std::optional<double> value = LeadingNumber(s, end);
    // For example " 12.5 " is accepted, but "12.5 deg" is rejected because non-space text follows
    // the number.
    if (!value || s.find_first_not_of(" \t\r\n\f\v", end) != std::string::npos)
        return std::nullopt;
    return value;
}

// Also false for a NaN, which no comparison lets through.
bool InElevRange(double degrees)
{
    // Both bounds are inclusive, so 0 and 89.9 are accepted.
    return degrees >= kElevMinDegrees && degrees <= kElevMaxDegrees;
}

int ToTenths(double degrees)
{
    // Truncates toward zero, so 12.39 degrees becomes 123 tenths.
    return static_cast<int>(std::trunc(degrees * kTenthsPerDegree));
}

QString Tenths(long tenths)
{
    // Turns tenths from the editor into degrees with one decimal, e.g. 1234 gives "123.4".
    return QString::fromStdString(Printf("%.1lf", static_cast<double>(tenths) * kDegreesPerTenth));
}

} // namespace

// margin_ is half a font height, so all spacing below scales with the font; every child is
// parented to the dialog.
CCurtainDlg::CCurtainDlg(Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), map_(new CCurtainCtrl(this)), separator_(new QFrame(this)),
      azValue_(new QLabel(this)), evValue_(new QLabel(this)), elevEdit_(new QLineEdit(this)),
      undoButton_(new QPushButton(tr("Undo"), this)), redoButton_(new QPushButton(tr("Redo"), this)),
      importButton_(new QPushButton(tr("Import..."), this)),
      exportButton_(new QPushButton(tr("Export..."), this)), okButton_(new QPushButton(tr("OK"), this)),
      cancelButton_(new QPushButton(tr("Cancel"), this)), margin_(fontMetrics().height() / 2)
{
    setWindowTitle(tr(kTitle));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    map_->setObjectName(QStringLiteral("curtain"));
    azValue_->setObjectName(QStringLiteral("azValue"));
    evValue_->setObjectName(QStringLiteral("evValue"));
    elevEdit_->setObjectName(QStringLiteral("elevMin"));
    okButton_->setObjectName(QStringLiteral("ok"));
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    importButton_->setObjectName(QStringLiteral("importHorizon"));
    exportButton_->setObjectName(QStringLiteral("exportHorizon"));
    undoButton_->setObjectName(QStringLiteral("undo"));
    redoButton_->setObjectName(QStringLiteral("redo"));
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFrameShadow(QFrame::Sunken);
    okButton_->setDefault(true);
    // Return and Escape stay with the editor while it draws a polygon.
    okButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    // The editor's actions carry the shortcuts and know when there is something to undo or redo.
    for (const auto& [button, action] :
         {std::pair(undoButton_, map_->UndoAction()), std::pair(redoButton_, map_->RedoAction())}) {
        // The tooltip shows the action's primary shortcut, and enabledChanged keeps each button in
        // step with the editor's UpdateActions.
        button->setToolTip(action->shortcut().toString(QKeySequence::NativeText));
        button->setEnabled(action->isEnabled());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    }
    // None of these may become the default on focus, or Return would press them instead of
    // reaching the editor.
    for (QPushButton* button : {undoButton_, redoButton_, importButton_, exportButton_})
        button->setAutoDefault(false);

    // The read-out row, left to right; each keeps its horizontal place when the dialog is resized.
    const QFontMetrics fm = fontMetrics();
    const int valueWidth = fm.horizontalAdvance(QStringLiteral("000.0")) + margin_;
    const int editWidth = fm.horizontalAdvance(QStringLiteral("000.00")) + 2 * margin_;
    // The read-outs get their x positions here once; Relayout later moves them only vertically.
    int x = margin_;
    const auto place = [&](QWidget* widget, int width) {
        widget->resize(width, widget->sizeHint().height());
        widget->move(x, 0);
        x += width + margin_ / 2;
        readouts_.push_back(widget);
    };
    const auto label = [&](const char* text) {
        auto* l = new QLabel(tr(text), this);
        place(l, l->sizeHint().width());
    };
    label(QT_TR_NOOP("Az :"));
    place(azValue_, valueWidth);
    label(QT_TR_NOOP("Ev :"));
    place(evValue_, valueWidth);
    label(QT_TR_NOOP("Elev Min :"));
    place(elevEdit_, editWidth);
    label(QT_TR_NOOP("deg"));
    // The right end of the read-out row, used below as the least width for the dialog.
    const int rowRight = x;

    okButton_->resize(okButton_->sizeHint());
    // These two lines give OK and Cancel one common size: the larger of their two hints.
    cancelButton_->resize(okButton_->size().expandedTo(cancelButton_->sizeHint()));
    okButton_->resize(cancelButton_->size());
    // Import and Export share the larger of their hints, and so do Undo and Redo.
    importButton_->resize(importButton_->sizeHint().expandedTo(exportButton_->sizeHint()));
    exportButton_->resize(importButton_->size());
    undoButton_->resize(undoButton_->sizeHint().expandedTo(redoButton_->sizeHint()));
    redoButton_->resize(undoButton_->size());
    // Wide enough for the editor's own hint or for the read-out row plus the six buttons and their
    // gaps, whichever needs more.
    const int width = std::max(map_->sizeHint().width() + 2 * margin_,
                               rowRight + 2 * margin_ + 2 * undoButton_->width() +
                                   2 * importButton_->width() + 2 * cancelButton_->width() + 7 * margin_);
    // The editor's hint height plus the margins, the separator and one row of buttons.
    const int height = map_->sizeHint().height() + 4 * margin_ + kSeparatorHeight + cancelButton_->height();
    resize(width, height);

    connect(map_, &CCurtainCtrl::PointerMoved, this, &CCurtainDlg::OnPointerMoved);
    connect(elevEdit_, &QLineEdit::textChanged, this, &CCurtainDlg::OnElevTextChanged);
    connect(importButton_, &QPushButton::clicked, this, &CCurtainDlg::OnImport);
    connect(exportButton_, &QPushButton::clicked, this, &CCurtainDlg::OnExport);
    connect(okButton_, &QPushButton::clicked, this, &CCurtainDlg::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &CCurtainDlg::reject);
}

void CCurtainDlg::LoadControls()
{
    // Setting the text fires OnElevTextChanged, which finds the editor already at this limit once
    // SetCurtain has run, or sets it from the same value.
    elevEdit_->setText(QString::number(static_cast<double>(curtain.elevLowTenths) * kDegreesPerTenth, 'g',
                                       kSignificantDigits));
    // SetCurtain also clears the editor's undo history, so undo never reaches back past the
    // curtain loaded here.
    map_->SetCurtain(curtain);
}

// A number outside 0..89.9 changes nothing while it is being typed; the check comes on OK.
void CCurtainDlg::OnElevTextChanged(const QString& text)
{
    // Typing "4" then "45" moves the band to 4 and then to 45 degrees; "95" is out of range and
    // leaves it at 45.
    const double degrees = TypedNumber(text);
    if (!InElevRange(degrees))
        return;
    const int tenths = ToTenths(degrees);
    // The same tenths skip the call, avoiding a repaint for edits such as "45" to "45.0".
    if (tenths != map_->ElevationLimit())
        map_->SetElevationLimit(tenths);
}

void CCurtainDlg::OnPointerMoved(long azimuthTenths, long elevationTenths)
{
    // The azimuth arrives already in 0..3599 tenths from the editor.
    azValue_->setText(Tenths(azimuthTenths));
    evValue_->setText(Tenths(elevationTenths));
}

void CCurtainDlg::OnImport()
{
    const QString path = QFileDialog::getOpenFileName(this, tr(kImportTitle), QString(), tr(kHorizonFilter));
    if (!path.isEmpty())
        ImportHorizon(path.toStdString());
}

void CCurtainDlg::OnExport()
{
    // exportProposal is offered as the starting path in the save dialog.
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export Horizon"), exportProposal, tr(kHorizonFilter));
    if (!path.isEmpty())
        ExportHorizon(path.toStdString());
}

bool CCurtainDlg::ImportHorizon(const std::string& path)
{
    std::vector<HorizonPoint> points;
    std::string error;
    // On a read failure the file's error is shown and the editor is left unchanged.
    if (!ReadHorizonFile(path, points, error)) {
        ui_.StopMessage(error);
        return false;
    }
    // A polygon left open is counted with the others, and comes back closed on Undo.
    map_->ClosePolygon();
    // Counted after closing, so an open polygon with 3 corners or more is one of those offered for
    // replacement.
    const std::size_t drawn = map_->Curtain().obstructions.size();
    // Only asks when something is drawn; answering No leaves the polygons as they were.
    if (drawn > 0 && !AskReplace(drawn, path))
        return false;
    // All polygons give way to the single one built from the file, as one undoable step; the lower
    // limit stays.
    map_->ReplaceObstructions({HorizonObstruction(points)});
    return true;
}

bool CCurtainDlg::AskReplace(std::size_t drawn, const std::string& path)
{
    const QString file = QFileInfo(QString::fromStdString(path)).fileName();
    const QString text = drawn == 1 ? tr(kReplaceOne).arg(file) : tr(kReplaceMany).arg(drawn).arg(file);
    QMessageBox box(QMessageBox::Question, tr(kImportTitle), text, QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(tr(kReplaceUndoable));
    // No is the default, so a hasty Return keeps the drawn polygons.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool CCurtainDlg::AskUseCurtain()
{
    QMessageBox box(QMessageBox::Question, tr(kTitle), tr(kOfferUseCurtain),
                    QMessageBox::Yes | QMessageBox::No, this);
    // Yes is the default here, since a curtain just drawn is likely meant to be used.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool CCurtainDlg::ExportHorizon(const std::string& path)
{
    // Exports the editor's current state, unsaved edits and limit included; corners of a polygon
    // still being drawn are not in Curtain() and are not written.
    if (WriteHorizonFile(path, CurtainHorizon(map_->Curtain()), map_->Curtain().elevLowTenths))
        return true;
    ui_.StopMessage(Printf(LoadString(kIdsHorizonUnwritable), path.c_str()));
    return false;
}

void CCurtainDlg::accept()
{
    const std::optional<double> degrees = EnteredNumber(elevEdit_->text());
    if (!degrees || !InElevRange(*degrees)) {
        // A text that is no number gets the plain "enter a number" message; a number out of range
        // gets the message with the bounds.
        ui_.StopMessage(degrees ? Printf(LoadString(kIdsEnterNumberBetween), kElevMinText, kElevMaxText)
                                : std::string(LoadString(kIdsEnterNumber)));
        // Focus and selection return to the edit so the value can be retyped at once.
        elevEdit_->setFocus();
        elevEdit_->selectAll();
        return;
    }
    // A polygon left open is what the user was drawing: it is kept, not lost.
    map_->ClosePolygon();
    // Sets the limit from the checked number, so the stored curtain matches the accepted text
    // whatever the live typing left.
    map_->SetElevationLimit(ToTenths(*degrees));
    const CObstructionArray& edited = map_->Curtain();
    // Only newly drawn polygons earn the question: the user who keeps the curtain off is not asked
    // again each time the dialog closes.
    const bool drawn = !edited.obstructions.empty() && edited.obstructions != curtain.obstructions;
    // useCurtain is only ever switched on here, never off.
    if (!useCurtain && drawn && AskUseCurtain())
        useCurtain = true;
    // The only place the edited curtain is written back; Cancel goes through reject and leaves
    // `curtain` as it was.
    curtain = edited;
    QDialog::accept();
}

void CCurtainDlg::showEvent(QShowEvent* event)
{
    // Loading on first show rather than in the constructor picks up `curtain` as set after
    // construction, and happens once per dialog.
    if (!loaded_) {
        loaded_ = true;
        LoadControls();
        // The first dialog shown fixes the minimum size for every later one, e.g. its constructor
        // size at default fonts.
        if (!FirstShownSize().isValid())
            FirstShownSize() = size();
        setMinimumSize(FirstShownSize());
    }
    QDialog::showEvent(event);
}

void CCurtainDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The base handler runs first, then every child is placed for the new size.
    Relayout();
}

// Cancel in the bottom-right corner, OK left of it, Import... and Export... left of OK, Undo and
// Redo left of those, the separator just above them, the editor filling the width above the
// separator, and the read-out row centred on OK's height.
void CCurtainDlg::Relayout()
{
    const int m = margin_;
    const QSize button = cancelButton_->size();
    // Every button is anchored right to left from Cancel and shares its y, with double gaps
    // between the pairs.
    cancelButton_->move(width() - m - button.width(), height() - m - button.height());
    okButton_->move(cancelButton_->x() - m - button.width(), cancelButton_->y());
    exportButton_->move(okButton_->x() - 2 * m - exportButton_->width(), cancelButton_->y());
    importButton_->move(exportButton_->x() - m - importButton_->width(), cancelButton_->y());
    redoButton_->move(importButton_->x() - 2 * m - redoButton_->width(), cancelButton_->y());
    undoButton_->move(redoButton_->x() - m - undoButton_->width(), cancelButton_->y());
    separator_->setGeometry(m, cancelButton_->y() - m - kSeparatorHeight, width() - 2 * m, kSeparatorHeight);
    // The height is held at 0 or more, so a very short dialog gives the editor no negative size.
    map_->setGeometry(m, m, width() - 2 * m, std::max(0, separator_->y() - 2 * m));
    const int centre = okButton_->geometry().center().y();
    // Each read-out keeps its x from the constructor and is only centred vertically on OK's
    // middle.
    for (QWidget* widget : readouts_)
        widget->move(widget->x(), centre - widget->height() / 2);
}
