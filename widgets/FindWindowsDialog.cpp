/*
 * Lets the user set criteria for observation windows, runs a WindowFinder over them in time slices
 * on the event loop, and lists the windows it returns. A zero-interval timer calls OnSlice, which
 * advances the finder chunk by chunk for about 20 ms per call, so Cancel and Close are still
 * handled between slices. FinishScan stops the timer, takes the windows, writes the status line
 * and fills the list. Double-clicking a row makes that window the document's epoch. FindWindows
 * runs the dialog modally and stores the last searched criteria in the profile when they differ
 * from the stored ones.
 */
#include "widgets/FindWindowsDialog.h"

#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "document/Settings.h"
#include "engine/DopResult.h"
#include "fields/CFieldNumber.h"
#include "fields/CFieldUint.h"
#include "planning/WindowCriteriaProfile.h"
#include "widgets/CFieldWnd.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("FindWindowsDialog", "Find Windows");
constexpr const char* kCriteriaTitle = QT_TRANSLATE_NOOP("FindWindowsDialog", "Criteria");
constexpr const char* kDaysPrompt = QT_TRANSLATE_NOOP("FindWindowsDialog", "&Days to search:");
constexpr const char* kMinSatsPrompt = QT_TRANSLATE_NOOP("FindWindowsDialog", "At least &satellites:");
constexpr const char* kPerSystemPrompt = QT_TRANSLATE_NOOP("FindWindowsDialog", "Of which at least:");
constexpr const char* kMaxDopPrompt = QT_TRANSLATE_NOOP("FindWindowsDialog", "At most &%1:");
constexpr const char* kMinLengthPrompt = QT_TRANSLATE_NOOP("FindWindowsDialog", "For at least (&minutes):");
constexpr const char* kStepPrompt = QT_TRANSLATE_NOOP("FindWindowsDialog", "S&tep (seconds):");
constexpr const char* kFindText = QT_TRANSLATE_NOOP("FindWindowsDialog", "&Find");
constexpr const char* kCancelText = QT_TRANSLATE_NOOP("FindWindowsDialog", "Cancel");
constexpr const char* kFromText = QT_TRANSLATE_NOOP(
    "FindWindowsDialog", "From %1 %2, local time; double-click a window to make it the epoch.");
constexpr const char* kFoundText = QT_TRANSLATE_NOOP("FindWindowsDialog", "%1 windows found.");
constexpr const char* kOneFoundText = QT_TRANSLATE_NOOP("FindWindowsDialog", "1 window found.");
constexpr const char* kNoneFoundText =
    QT_TRANSLATE_NOOP("FindWindowsDialog", "No window meets the criteria.");
constexpr const char* kCancelledText =
    QT_TRANSLATE_NOOP("FindWindowsDialog", "Cancelled: %1 windows up to %2 %3.");
constexpr int kColumnCount = 7;
// "%1" stands for the DOP's name.
constexpr const char* kColumns[kColumnCount] = {
    QT_TRANSLATE_NOOP("FindWindowsDialog", "Start"),
    QT_TRANSLATE_NOOP("FindWindowsDialog", "End"),
    QT_TRANSLATE_NOOP("FindWindowsDialog", "Duration"),
    QT_TRANSLATE_NOOP("FindWindowsDialog", "Min SVs"),
    QT_TRANSLATE_NOOP("FindWindowsDialog", "Max %1"),
    QT_TRANSLATE_NOOP("FindWindowsDialog", "Mean %1"),
    QT_TRANSLATE_NOOP("FindWindowsDialog", "SVs usable throughout")};
constexpr const char* kNoneThroughout = QT_TRANSLATE_NOOP("FindWindowsDialog", "none throughout");
constexpr const char* kBeyondData = QT_TRANSLATE_NOOP(
    "FindWindowsDialog", "Beyond the orbit data: a satellite of this window is carried past its records, its "
                         "position may be off by kilometres.");
constexpr const char* kSomeBeyondData =
    QT_TRANSLATE_NOOP("FindWindowsDialog", "%1 of them lie beyond the orbit data and are marked.");
// This is the progress bar's scale: the finder's fraction done, from 0 to 1, is multiplied by it,
// so 0.25 shows as 250.
constexpr int kProgressSteps = 1000;
// A slice of the scan stops after this long, so that a click waits at most that and one chunk.
constexpr qint64 kSliceBudgetMs = 20;
// The list's minimum height, in text lines.
constexpr int kListRows = 12;
// Wide enough for a row of every column in the list's font.
constexpr int kListColumnsChars = 110;
constexpr int kSecondsPerMinute = 60;

// The DOP limit of a search, with one decimal.
class CFieldDopLimit : public CFieldNumber
{
  public:
    CFieldDopLimit()
        : CFieldNumber("  3.0", "000.0",
                       {.start = 1,
                        .length = 4,
                        .decimals = 1,
                        .min = Settings::kSearchMaxDop.min,
                        .max = Settings::kSearchMaxDop.max})
    {
    }
};

// A field window sized to its field's template in the window's font.
CFieldWnd* MakeField(QWidget* parent, std::unique_ptr<CField> field, const char* name)
{
    // The text box's frame and grid on both sides, plus the caret's last cell.
    constexpr int kPaddingPx = 12;
    constexpr int kVerticalPaddingPx = 8;
    auto* window = new CFieldWnd(parent);
    window->setObjectName(QString::fromLatin1(name));
    const QFontMetrics metrics = window->fontMetrics();
    // The width follows the field's template text, plus 12 px: a five-character template yields
    // five character advances plus the padding.
    window->setFixedSize(metrics.horizontalAdvance(QString::fromStdString(field->Template())) + kPaddingPx,
                         metrics.height() + kVerticalPaddingPx);
    window->SetField(std::move(field));
    return window;
}

int FieldInt(const CFieldWnd& window)
{
    // Rounds rather than truncates, so a value read back as 4.9999 gives 5.
    return static_cast<int>(std::lround(GetFieldValue(window)));
}

// A UTC time in the document's local time, to the second.
SplitGpsTime LocalSplit(const CZeltDoc& doc, GpsTime t)
{
    // Rounding to the whole second before splitting makes a local time of 39599.7 s into the day
    // show as 11:00:00 rather than 10:59:59.
    return SplitTime(std::round(doc.Engine().TimeZone().ToLocal(t)));
}

// A step below a minute, or an offset with seconds, puts a window's ends between whole minutes.
bool EndsOffTheMinute(const CZeltDoc& doc, const ObservationWindow& w)
{
    // A time of day of 36030 s (10:00:30) leaves 30 after the modulo, so both ends of that window
    // are shown with seconds.
    return static_cast<long>(LocalSplit(doc, w.start).timeOfDay) % kSecondsPerMinute != 0 ||
           static_cast<long>(LocalSplit(doc, w.end).timeOfDay) % kSecondsPerMinute != 0;
}

// "YYYY-MM-DD HH:MM[:SS]" of a UTC time in the document's local time, as the list shows it.
std::string ListTime(const CZeltDoc& doc, GpsTime t, bool withSeconds)
{
    const SplitGpsTime split = LocalSplit(doc, t);
    const CalendarDate date = DayNumberToDate(split.dayNumber);
    const auto seconds = static_cast<int>(split.timeOfDay);
    // Hours are the seconds divided by 3600, and minutes the seconds divided by 60 within the
    // hour: 45296 s gives 12:34, plus :56 when seconds are shown.
    const std::string minute = Printf("%04d-%02d-%02d %02d:%02d", date.year, date.month, date.day,
                                      seconds / 3600, seconds / 60 % 60);
    return withSeconds ? minute + Printf(":%02d", seconds % kSecondsPerMinute) : minute;
}

std::string Duration(double seconds, bool withSeconds)
{
    if (withSeconds) {
        // The duration is rounded to whole seconds first, then split: 5430.4 s gives 1 h 30 min 30
        // s.
        const long whole = std::lround(seconds);
        return Printf("%ld h %02ld min %02ld s", whole / 3600, whole / kSecondsPerMinute % 60,
                      whole % kSecondsPerMinute);
    }
    // Without seconds, the total is rounded to whole minutes: 5430 s is 90.5 min, which rounds to
    // 91 and shows as 1 h 31 min.
    const auto minutes = static_cast<long>(std::lround(seconds / kSecondsPerMinute));
    return Printf("%ld h %02ld min", minutes / 60, minutes % 60);
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The scan start is taken from the engine once, when the dialog opens. Every search from this
// dialog therefore begins at that instant, which the status line names.
FindWindowsDialog::FindWindowsDialog(CZeltDoc& doc, const WindowCriteria& criteria, QWidget* parent)
    : QDialog(parent), doc_(doc), scanStart_(doc.Engine().StartTime())
{
    setWindowTitle(tr(kTitle));
    // The DOP type's name fills the %1 in the DOP prompt and in two column headers.
    const std::string dopName = DopTypeName(doc.Engine().DopType());

    auto* group = new QGroupBox(tr(kCriteriaTitle), this);
    days_ = MakeField(
        group, std::make_unique<CFieldUint>(Settings::kSearchDays.min, Settings::kSearchDays.max), "days");
    minSats_ = MakeField(
        group, std::make_unique<CFieldUint>(Settings::kSearchMinSats.min, Settings::kSearchMinSats.max),
        "minSats");
    maxDop_ = MakeField(group, std::make_unique<CFieldDopLimit>(), "maxDop");
    minMinutes_ = MakeField(
        group, std::make_unique<CFieldUint>(Settings::kSearchMinMinutes.min, Settings::kSearchMinMinutes.max),
        "minMinutes");
    step_ = MakeField(
        group,
        std::make_unique<CFieldUint>(Settings::kSearchStepSeconds.min, Settings::kSearchStepSeconds.max),
        "step");
    auto* form = new QFormLayout(group);
    const auto addRow = [&](const QString& prompt, CFieldWnd* field) {
        auto* label = new QLabel(prompt, group);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    addRow(tr(kDaysPrompt), days_);
    addRow(tr(kMinSatsPrompt), minSats_);
    // The per-system fields are created only when the engine shows other systems. Without them,
    // Criteria falls back to the loaded minima.
    if (ShowsOtherSystems(doc.Engine()))
        form->addRow(new QLabel(tr(kPerSystemPrompt), group), MakeSystemFields(group));
    addRow(tr(kMaxDopPrompt).arg(Text(dopName)), maxDop_);
    addRow(tr(kMinLengthPrompt), minMinutes_);
    addRow(tr(kStepPrompt), step_);

    find_ = new QPushButton(tr(kFindText), this);
    find_->setObjectName(QStringLiteral("find"));
    find_->setDefault(true);
    cancel_ = new QPushButton(tr(kCancelText), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    // Cancel is enabled only while a scan runs; OnFind and FinishScan swap the enabled states of
    // the two buttons.
    cancel_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    connect(find_, &QPushButton::clicked, this, &FindWindowsDialog::OnFind);
    connect(cancel_, &QPushButton::clicked, this, &FindWindowsDialog::OnCancel);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setColumnCount(kColumnCount);
    QStringList headers;
    // tr() runs on each header before the DOP name replaces %1, so translations only need to keep
    // the placeholder.
    for (const char* column : kColumns)
        headers << tr(column).replace(QStringLiteral("%1"), Text(dopName));
    list_->setHeaderLabels(headers);
    // The satellites usable throughout may run long: the list scrolls sideways rather than cut them.
    list_->header()->setStretchLastSection(false);
    list_->setMinimumSize(list_->fontMetrics().averageCharWidth() * kListColumnsChars,
                          list_->fontMetrics().height() * kListRows);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &FindWindowsDialog::OnWindowActivated);

    status_ = new QLabel(
        tr(kFromText).arg(Text(doc.LocalShortDate(scanStart_)), Text(doc.LocalTimeOfDay(scanStart_))), this);
    status_->setObjectName(QStringLiteral("status"));
    dataEnd_ = new QLabel(this);
    dataEnd_->setObjectName(QStringLiteral("dataEnd"));
    dataEnd_->setWordWrap(true);
    // Changing the number of days moves the search's end, so the warning about passing the orbit
    // data is recomputed on each change.
    connect(days_, &CFieldWnd::Notified, this, [this](int code) {
        if (code == kFieldChanged)
            ShowDataEnd();
    });
    slices_ = new QTimer(this);
    // An interval of 0 fires whenever the event loop has nothing else queued, so slices run back
    // to back while input still gets through between them.
    slices_->setInterval(0);
    connect(slices_, &QTimer::timeout, this, &FindWindowsDialog::OnSlice);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &FindWindowsDialog::reject);

    auto* scanRow = new QHBoxLayout;
    scanRow->addWidget(find_);
    scanRow->addWidget(progress_, 1);
    scanRow->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(dataEnd_);
    layout->addLayout(scanRow);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    // The criteria must be loaded first, because ShowDataEnd reads the days field.
    LoadCriteria(criteria);
    ShowDataEnd();
    days_->setFocus();
}

void FindWindowsDialog::ShowDataEnd()
{
    // The end that is checked is the scan start plus the number of days in the field, the same
    // span a search would cover.
    const std::string warning = doc_.DataEndWarning(scanStart_ + FieldInt(*days_) * kSecondsPerDay);
    dataEnd_->setText(Text(warning));
    // An empty warning hides the label, so it takes no room in the layout.
    dataEnd_->setVisible(!warning.empty());
}

FindWindowsDialog::~FindWindowsDialog() = default;

QWidget* FindWindowsDialog::MakeSystemFields(QWidget* parent)
{
    // One field per shown system with data, after its letter; 0 asks for no minimum.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const PredictionEngine& engine = doc_.Engine();
    const SystemSelection withData = engine.SystemsWithData();
    // Systems that are off in the engine or have no data get no field, and their minPerSystem_
    // slot is left untouched.
    for (const GnssSystem system : kGnssSystems) {
        const auto s = static_cast<std::size_t>(system);
        if (!engine.Systems()[s] || !withData[s])
            continue;
        const QString letter(QChar::fromLatin1(SystemLetter(system)));
        auto* field = MakeField(row, std::make_unique<CFieldUint>(0, kMaxSystemSats),
                                ("minSats" + letter).toLatin1().constData());
        field->setToolTip(Text(SystemName(system)));
        auto* label = new QLabel(letter, row);
        label->setToolTip(field->toolTip());
        label->setBuddy(field);
        layout->addWidget(label);
        layout->addWidget(field);
        minPerSystem_[s] = field;
    }
    layout->addStretch(1);
    return row;
}

void FindWindowsDialog::LoadCriteria(const WindowCriteria& c)
{
    SetFieldValue(*days_, c.days);
    SetFieldValue(*minSats_, c.minSats);
    // The whole set is kept, so Criteria can return the stored minima of systems that have no
    // field.
    loaded_ = c;
    for (std::size_t s = 0; s < minPerSystem_.size(); ++s) {
        if (minPerSystem_[s] != nullptr)
            SetFieldValue(*minPerSystem_[s], c.minPerSystem[s]);
    }
    SetFieldValue(*maxDop_, c.maxDop);
    SetFieldValue(*minMinutes_, c.minMinutes);
    SetFieldValue(*step_, c.stepSeconds);
}

WindowCriteria FindWindowsDialog::Criteria() const
{
    WindowCriteria c;
    c.days = FieldInt(*days_);
    c.minSats = FieldInt(*minSats_);
    c.maxDop = GetFieldValue(*maxDop_);
    c.minMinutes = FieldInt(*minMinutes_);
    c.stepSeconds = FieldInt(*step_);
    // A system without a field keeps its stored minimum for when it is shown again.
    for (std::size_t s = 0; s < minPerSystem_.size(); ++s)
        c.minPerSystem[s] =
            minPerSystem_[s] != nullptr ? FieldInt(*minPerSystem_[s]) : loaded_.minPerSystem[s];
    return c;
}

bool FindWindowsDialog::Scanning() const
{
    return slices_->isActive();
}

void FindWindowsDialog::OnFind()
{
    // A click while a scan runs is ignored, and a field out of its range stops the search before a
    // finder is built.
    if (Scanning() || !FieldsInRange(*this))
        return;
    finder_ = std::make_unique<WindowFinder>(doc_.Engine(), Criteria(), scanStart_);
    // The finder's own copy of the criteria is what gets searched. That copy is stored, shown back
    // in the fields and later written to the profile.
    lastSearched_ = finder_->Criteria();
    searched_ = true;
    LoadCriteria(lastSearched_);
    windows_.clear();
    list_->clear();
    // The last search's outcome would read as this one's.
    status_->clear();
    progress_->setValue(0);
    find_->setEnabled(false);
    cancel_->setEnabled(true);
    // Focus moves to Cancel, so Enter or Space stops the scan rather than hitting the disabled
    // Find.
    cancel_->setFocus();
    slices_->start();
}

void FindWindowsDialog::OnSlice()
{
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    // The clock starts near zero, so each slice runs at least one chunk; the loop ends early once
    // Advance reports that the scan is done.
    while (!done && clock.elapsed() < kSliceBudgetMs)
        done = finder_->Advance(kSkyChunk);
    progress_->setValue(static_cast<int>(finder_->Progress() * kProgressSteps));
    if (done)
        FinishScan(false);
}

void FindWindowsDialog::OnCancel()
{
    // A Cancel with no running scan does nothing, since the finder is released once a scan
    // finishes.
    if (Scanning())
        FinishScan(true);
}

void FindWindowsDialog::FinishScan(bool cancelled)
{
    // The timer stops first, so no further slice reaches the finder, which is released below.
    slices_->stop();
    windows_ = finder_->Windows();
    const auto count = static_cast<int>(windows_.size());
    if (cancelled) {
        // The finder scanned up to its progress; a window still open there is not listed.
        const GpsTime reached = finder_->Start() + finder_->Progress() * (finder_->End() - finder_->Start());
        status_->setText(tr(kCancelledText)
                             .arg(count)
                             .arg(Text(doc_.LocalShortDate(reached)), Text(doc_.LocalTimeOfDay(reached))));
    } else {
        progress_->setValue(kProgressSteps);
        QString found = count == 0   ? tr(kNoneFoundText)
                        : count == 1 ? tr(kOneFoundText)
                                     : tr(kFoundText).arg(count);
        // Windows flagged beyondData are counted, so the status line can add how many of them are
        // marked.
        const auto beyond = std::ranges::count_if(windows_, &ObservationWindow::beyondData);
        if (beyond > 0)
            found += QLatin1Char(' ') + tr(kSomeBeyondData).arg(beyond);
        status_->setText(found);
    }
    // The finder is dropped once its windows are copied; Scanning() depends on the timer, not on
    // this pointer.
    finder_.reset();
    FillList();
    find_->setEnabled(true);
    cancel_->setEnabled(false);
    find_->setFocus();
}

void FindWindowsDialog::FillList()
{
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        const ObservationWindow& w = windows_[i];
        auto* item = new QTreeWidgetItem(list_);
        // Seconds are decided per row: only a window whose start or end falls off the minute shows
        // them, so whole-minute rows stay short.
        const bool withSeconds = EndsOffTheMinute(doc_, w);
        item->setText(0, Text(ListTime(doc_, w.start, withSeconds)));
        item->setText(1, Text(ListTime(doc_, w.end, withSeconds)));
        item->setText(2, Text(Duration(w.DurationS(), withSeconds)));
        item->setText(3, QString::number(w.minSats));
        item->setText(4, QString::number(w.maxDop, 'f', 2));
        item->setText(5, QString::number(w.meanDop, 'f', 2));
        item->setText(6, w.usableThroughout.Count() == 0
                             ? tr(kNoneThroughout)
                             : Text(SatelliteLabels(doc_.Engine(), w.usableThroughout, " ")));
        // The satellites may run past the column: the whole list shows on hovering.
        item->setToolTip(6, item->text(6));
        if (w.beyondData) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
            // The warning tooltip goes on columns 0 to 5, so the last column keeps its tooltip
            // listing the satellites.
            for (int column = 0; column < kColumnCount - 1; ++column)
                item->setToolTip(column, tr(kBeyondData));
        }
        // The row stores its index into windows_, which OnWindowActivated reads back to find the
        // window.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        // Columns 2 to 5, the duration and the numbers, align right; the times and the satellites
        // stay left.
        for (int column = 2; column < kColumnCount - 1; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < kColumnCount; ++column)
        list_->resizeColumnToContents(column);
}

void FindWindowsDialog::OnWindowActivated(QTreeWidgetItem* item)
{
    const auto index = static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt());
    // An index outside windows_ is ignored rather than read.
    if (index >= windows_.size())
        return;
    const ObservationWindow& w = windows_[index];
    // The epoch holds at most a day; a window of one instant stands for one step.
    const double duration =
        std::clamp(w.DurationS(), static_cast<double>(lastSearched_.stepSeconds), Settings::kDuration.max);
    // The epoch begins at the window's start in local time. With a 30 s step, a zero-length window
    // gives a 30 s epoch, and a window longer than the setting's maximum is cut to it.
    doc_.OnEpochConfirmed(doc_.Engine().TimeZone().ToLocal(w.start), duration);
}

void FindWindowsDialog::reject()
{
    // Closing the dialog stops a running scan first, so no slice fires once the dialog is gone.
    OnCancel();
    QDialog::reject();
}

void FindWindows(CZeltDoc& doc, QWidget* parent)
{
    // The dialog opens with the stored criteria for the engine's DOP type; it is modal and lives
    // only for this call.
    FindWindowsDialog dialog(doc, ReadWindowCriteria(doc.GetProfile(), doc.Engine().DopType()), parent);
    dialog.exec();
    // Nothing is written when the user never searched, or searched with exactly the stored
    // criteria.
    if (!dialog.Searched() ||
        dialog.LastSearched() == ReadWindowCriteria(doc.GetProfile(), doc.Engine().DopType()))
        return;
    WriteWindowCriteria(doc.GetProfile(), dialog.LastSearched(), doc.Engine().DopType());
    // The Days view colours its minutes against these criteria.
    doc.UpdateAllViews(kHintPredictionChanged);
}
