/*
 * Edits a time zone as either a named system zone, picked from a searchable list of QTimeZone ids,
 * or a fixed offset, picked from a list or typed east or west of UTC. LoadControls turns the
 * starting offset and zone id into the controls once. After that, each control change runs
 * SaveControls, which rebuilds offset_, zoneId_ and namedZone_ from the controls, and then
 * Refresh, which redraws the local and UTC clocks from the injected clock. A timer repeats Refresh
 * only while the dialog is shown. EditTimeZone feeds the dialog from the engine; on OK it gives
 * the document a named rule when the system finds the id, and a fixed offset otherwise.
 */
#include "widgets/CTimeZoneDlg.h"

#include "engine/GpsTime.h"
#include "platform/QtTimeZones.h"
#include "platform/TextContext.h"
#include "widgets/TimeOfDayControls.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CTimeZoneDlg", "Time Zone");
constexpr const char* kCustomLabel = QT_TRANSLATE_NOOP("CTimeZoneDlg", "HH:MM:SS :");
constexpr const char* kLocalTitle = QT_TRANSLATE_NOOP("CTimeZoneDlg", "Local Time");
constexpr const char* kUtcTitle = QT_TRANSLATE_NOOP("CTimeZoneDlg", "UTC");
constexpr const char* kNamedChoice = QT_TRANSLATE_NOOP("CTimeZoneDlg", "&Named zone, with daylight saving");
constexpr const char* kFixedChoice = QT_TRANSLATE_NOOP("CTimeZoneDlg", "&Fixed offset from UTC");
constexpr const char* kSearchLabel = QT_TRANSLATE_NOOP("CTimeZoneDlg", "&Search:");
constexpr const char* kZoneHeader = QT_TRANSLATE_NOOP("CTimeZoneDlg", "Zone");
constexpr const char* kNowHeader = QT_TRANSLATE_NOOP("CTimeZoneDlg", "Now");
// The named zones' list shows this many lines.
constexpr int kNamedZoneLines = 12;

struct ZoneEntry {
    const char* text;
    double offset; // seconds; the custom entries take the field's time instead
};

// The list as the user knows it, its names spelt right.
constexpr std::array<ZoneEntry, CTimeZoneDlg::kZoneCount> kZones = {{
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "UTC - HH:MM:SS"), 0},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 12:00) Eniwetok, Kwajalein"), -43200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 11:00) Samoa, Midway Island"), -39600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 10:00) Hawaii"), -36000},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 09:00) Alaska"), -32400},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 08:00) Pacific Time (US & Canada)"), -28800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 07:00) Mountain Time (US & Canada), Arizona"), -25200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 06:00) Central Time (US & Canada), Mexico"), -21600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 05:00) Eastern Time (US & Canada), Bogota, Lima"), -18000},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 04:00) Atlantic Time (Canada), Caracas, La Paz"), -14400},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 03:00) Buenos Aires, Brasilia, Georgetown"), -10800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 02:00) Mid Atlantic"), -7200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 01:00) Azores, Cape Verde Is."), -3600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC) Greenwich Mean Time, Monrovia, Casablanca"), 0},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 01:00) Paris, Berlin, Rome, Prague, Amsterdam"), 3600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 02:00) Athens, Helsinki, Istanbul, Cairo, Israel"), 7200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 03:00) Baghdad, Nairobi, Moscow, Kuwait"), 10800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 03:30) Tehran"), 12600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 04:00) Abu Dhabi, Muscat, Tbilisi, Volgograd"), 14400},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 04:30) Kabul"), 16200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 05:00) Islamabad, Karachi, Ekaterinburg, Tashkent"), 18000},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 05:30) Bombay, Calcutta, New Delhi, Colombo"), 19800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 06:00) Almaty, Dhaka"), 21600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 07:00) Bangkok, Jakarta, Hanoi"), 25200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 08:00) Beijing, Urumqi, Hong Kong, Perth"), 28800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 09:00) Tokyo, Osaka, Seoul, Yakutsk"), 32400},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 10:00) Melbourne, Sydney, Guam, Vladivostok"), 36000},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 11:00) Magadan, Solomon Is., New Caledonia"), 39600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 12:00) Fiji, Marshall Is., Wellington, Auckland"), 43200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "UTC + HH:MM:SS"), 0},
}};

bool IsCustomZone(int zone)
{
    // These are the entries whose offset is typed in the field; their listed offset of 0 is not
    // used.
    return zone == CTimeZoneDlg::kCustomWestZone || zone == CTimeZoneDlg::kCustomEastZone;
}

// Seconds since midnight of a count of seconds since 1980-01-06 00:00.
double TimeOfDay(double t)
{
    // Two days and one hour, 176400 s, gives 3600.
    return t - kSecondsPerDay * std::trunc(t / kSecondsPerDay);
}

constexpr TextContext Translated("CTimeZoneDlg");

// What a zone's clocks read against UTC at `utc`: "UTC+1 CET", or "UTC+3" where the zone has no
// abbreviation in letters.
QString OffsetNow(const QTimeZone& zone, const QDateTime& utc)
{
    const QString offset = QString::fromStdString(OffsetLabel(zone.offsetFromUtc(utc)));
    const QString abbreviation = zone.abbreviation(utc);
    // A zone whose abbreviation is "+03" shows only the offset, because the abbreviation does not
    // start with a letter.
    return !abbreviation.isEmpty() && abbreviation.front().isLetter() && abbreviation != offset
               ? offset + QLatin1Char(' ') + abbreviation
               : offset;
}

// Searches ignore case and read "_" in an id as the space it stands for: "new york" finds
// America/New_York.
QString Searchable(QString text)
{
    return text.replace(QLatin1Char('_'), QLatin1Char(' ')).toCaseFolded();
}

// The row keeps its height while hidden, so that the dialog does not jump.
void KeepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    // Without this, the custom row would collapse when a listed offset is chosen, and with
    // SetFixedSize the dialog would shrink.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

const char* TimeZoneText(int entry)
{
    // An entry outside the list, such as -1 or kZoneCount, gives an empty string.
    return entry >= 0 && entry < CTimeZoneDlg::kZoneCount ? kZones[static_cast<std::size_t>(entry)].text : "";
}

CTimeZoneDlg::CTimeZoneDlg(double offset, const std::string& zoneId, UtcClock utcNow, QWidget* parent)
    : QDialog(parent), utcNow_(std::move(utcNow)), offset_(offset), zoneId_(zoneId)
{
    setWindowTitle(Translated(kTitle));

    // Each box pairs a clock with a disabled time field; Refresh alone sets both.
    const auto addClockBox = [this](const char* title, const char* clockName, const char* fieldName,
                                    CClockWnd*& clockWnd, CFieldWnd*& fieldWnd) {
        auto* box = new QGroupBox(Translated(title), this);
        clockWnd = MakeClock(box, clockName);
        fieldWnd = MakeTimeField(box, fieldName);
        fieldWnd->setEnabled(false);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(clockWnd, 0, Qt::AlignHCenter);
        layout->addWidget(fieldWnd, 0, Qt::AlignHCenter);
        return box;
    };
    QGroupBox* localBox = addClockBox(kLocalTitle, "localClock", "localField", localClock_, localField_);
    QGroupBox* utcBox = addClockBox(kUtcTitle, "utcClock", "utcField", utcClock_, utcField_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTimeZoneDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTimeZoneDlg::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeNamedSection(), 0, 0, 1, 2);
    layout->addWidget(MakeFixedSection(), 1, 0, 1, 2);
    layout->addWidget(localBox, 2, 0);
    layout->addWidget(utcBox, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // The dialog keeps the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The two sections' choices live in different widgets; the group makes them one choice.
    auto* choices = new QButtonGroup(this);
    choices->addButton(namedChoice_);
    choices->addButton(fixedChoice_);

    // The controls are filled and loaded before any handler is connected, so setting them here
    // runs no SaveControls or Refresh on a half-built dialog.
    FillNamedZones();
    LoadControls();
    ShowCustomField();
    // The timer starts in showEvent, not here.
    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &CTimeZoneDlg::Refresh);
    // Sets the clocks before the dialog is first shown.
    Refresh();

    connect(zoneCombo_, &QComboBox::currentIndexChanged, this, [this] {
        // Picking from the combo switches to the fixed choice. ChooseNamed blocks the radio
        // buttons' signals, so the toggled handler does not run, and SaveControls then clears the
        // zone id.
        ChooseNamed(false);
        SaveControls();
        ShowCustomField();
        Refresh();
    });
    connect(customField_, &CFieldWnd::Notified, this, [this](int code) {
        // Only a completed edit counts.
        if (code != kFieldChanged)
            return;
        SaveControls();
        Refresh();
    });
    connect(namedZones_, &QTreeWidget::currentItemChanged, this, [this] {
        // Picking a zone switches to the named choice. This handler also runs when
        // FilterNamedZones moves the current item.
        ChooseNamed(true);
        SaveControls();
        Refresh();
    });
    connect(zoneFilter_, &QLineEdit::textChanged, this, &CTimeZoneDlg::FilterNamedZones);
    connect(namedChoice_, &QRadioButton::toggled, this, [this](bool named) {
        // A named zone chosen before any is picked starts from the machine's own, or the list's first.
        if (named && namedZones_->currentItem() == nullptr)
            SelectNamedZone(QTimeZone::systemTimeZoneId().toStdString());
        // When the machine's zone is not listed, the first row is taken. An empty list leaves no
        // item, so SaveControls stores no zone id.
        if (named && namedZones_->currentItem() == nullptr)
            namedZones_->setCurrentItem(namedZones_->topLevelItem(0));
        SaveControls();
        Refresh();
    });
}

QWidget* CTimeZoneDlg::MakeNamedSection()
{
    auto* section = new QWidget(this);
    namedChoice_ = new QRadioButton(Translated(kNamedChoice), section);
    namedChoice_->setObjectName("namedChoice");
    zoneFilter_ = new QLineEdit(section);
    zoneFilter_->setObjectName("zoneFilter");
    zoneFilter_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(Translated(kSearchLabel), section);
    searchLabel->setBuddy(zoneFilter_);
    namedZones_ = new QTreeWidget(section);
    namedZones_->setObjectName("namedZones");
    namedZones_->setHeaderLabels({Translated(kZoneHeader), Translated(kNowHeader)});
    namedZones_->setRootIsDecorated(false);
    namedZones_->setUniformRowHeights(true);
    // At least kNamedZoneLines text lines tall.
    namedZones_->setMinimumHeight(kNamedZoneLines * fontMetrics().height());

    auto* layout = new QGridLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(namedChoice_, 0, 0, 1, 2);
    layout->addWidget(searchLabel, 1, 0);
    layout->addWidget(zoneFilter_, 1, 1);
    layout->addWidget(namedZones_, 2, 0, 1, 2);
    return section;
}

QWidget* CTimeZoneDlg::MakeFixedSection()
{
    auto* section = new QWidget(this);
    fixedChoice_ = new QRadioButton(Translated(kFixedChoice), section);
    fixedChoice_->setObjectName("fixedChoice");
    zoneCombo_ = new QComboBox(section);
    zoneCombo_->setObjectName("zoneCombo");
    // Combo indexes match kZones indexes, which zone_ and SaveControls rely on.
    for (const ZoneEntry& zone : kZones)
        zoneCombo_->addItem(Translated(zone.text));
    customLabel_ = new QLabel(Translated(kCustomLabel), section);
    customLabel_->setObjectName("customLabel");
    customField_ = MakeTimeField(section, "customField");
    customLabel_->setBuddy(customField_);
    KeepPlaceWhenHidden(customLabel_);
    KeepPlaceWhenHidden(customField_);

    auto* layout = new QGridLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fixedChoice_, 0, 0, 1, 2);
    layout->addWidget(zoneCombo_, 1, 0, 1, 2);
    layout->addWidget(customLabel_, 2, 0, Qt::AlignRight);
    layout->addWidget(customField_, 2, 1, Qt::AlignLeft);
    return section;
}

void CTimeZoneDlg::FillNamedZones()
{
    // The Now column is worked out once, from the clock at filling; the timer does not refresh it.
    const QDateTime now = utcNow_();
    const QSignalBlocker blocker(namedZones_);
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        const QTimeZone zone(id);
        // Ids that form no valid zone are left out, so SelectNamedZone cannot find them and
        // LoadControls drops such an id.
        if (zone.isValid())
            new QTreeWidgetItem(namedZones_, {QString::fromLatin1(id), OffsetNow(zone, now)});
    }
    namedZones_->resizeColumnToContents(kZoneIdColumn);
}

void CTimeZoneDlg::FilterNamedZones(const QString& text)
{
    // Blank text matches every row, because each text contains the empty string.
    const QString wanted = Searchable(text.trimmed());
    QTreeWidgetItem* firstShown = nullptr;
    for (int i = 0; i < namedZones_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = namedZones_->topLevelItem(i);
        // The Now column is searched too, so "cet" finds zones whose abbreviation now reads CET.
        const bool shown = Searchable(item->text(kZoneIdColumn)).contains(wanted) ||
                           Searchable(item->text(kZoneNowColumn)).contains(wanted);
        item->setHidden(!shown);
        if (shown && firstShown == nullptr)
            firstShown = item;
    }
    // A search that hides the zone chosen moves the choice to the first zone it finds.
    const QTreeWidgetItem* current = namedZones_->currentItem();
    // setCurrentItem is not blocked here, so moving the choice also switches the dialog to the
    // named zone through the currentItemChanged handler. When nothing matches, the current item
    // stays, hidden.
    if (firstShown != nullptr && (current == nullptr || current->isHidden()))
        namedZones_->setCurrentItem(firstShown);
    if (current != nullptr && !current->isHidden())
        namedZones_->scrollToItem(current);
}

void CTimeZoneDlg::SelectNamedZone(const std::string& id)
{
    const QList<QTreeWidgetItem*> found =
        namedZones_->findItems(QString::fromStdString(id), Qt::MatchExactly, kZoneIdColumn);
    // An id not in the list changes nothing.
    if (found.isEmpty())
        return;
    namedZones_->setCurrentItem(found.front());
    namedZones_->scrollToItem(found.front(), QAbstractItemView::PositionAtCenter);
}

void CTimeZoneDlg::ChooseNamed(bool named)
{
    // Blocked so that the toggled handler, which saves and may pick a zone, does not run for a
    // choice made in code; the button group unchecks the other button.
    const QSignalBlocker fixedBlocker(fixedChoice_);
    const QSignalBlocker namedBlocker(namedChoice_);
    (named ? namedChoice_ : fixedChoice_)->setChecked(true);
}

void CTimeZoneDlg::LoadControls()
{
    // Only the whole seconds of the offset pick a listed zone; an offset of up to a day either way
    // that is not listed is typed east or west of UTC; anything else falls back to UTC.
    const double whole = std::trunc(offset_);
    zone_ = -1;
    // Entries between the two custom ones are tried in order, and the first whose offset equals
    // the whole seconds wins: 3600.4 s picks the +01:00 entry, and 0 picks the "(UTC)" one.
    for (int entry = 1; entry < kCustomEastZone; ++entry) {
        if (kZones[static_cast<std::size_t>(entry)].offset == whole) {
            zone_ = entry;
            break;
        }
    }
    if (zone_ < 0) {
        // 5400 s is not listed, so it becomes custom east with 5400 typed. -5400 becomes custom
        // west with 5400 typed. 90000 is beyond a day and falls back to Greenwich. The typed value
        // keeps any fraction until SaveControls truncates it.
        if (offset_ >= 0 && offset_ <= kSecondsPerDay) {
            zone_ = kCustomEastZone;
            custom_ = offset_;
        } else if (offset_ >= -kSecondsPerDay && offset_ < 0) {
            zone_ = kCustomWestZone;
            custom_ = -offset_;
        } else {
            zone_ = kGreenwichZone;
        }
    }
    // Blocked so that the combo handler does not switch the choice to fixed during loading.
    const QSignalBlocker comboBlocker(zoneCombo_);
    zoneCombo_->setCurrentIndex(zone_);
    SetFieldValue(*customField_, custom_);

    // A zone that the system does not list is not offered: the fixed offset stands for it.
    const QSignalBlocker listBlocker(namedZones_);
    if (!zoneId_.empty())
        SelectNamedZone(zoneId_);
    // `named` is true only when the id was found in the list.
    const bool named = namedZones_->currentItem() != nullptr;
    if (!named)
        zoneId_.clear();
    // namedZone_ is valid only with an id, so Refresh falls back on the fixed offset.
    namedZone_ = named ? QTimeZone(QByteArray::fromStdString(zoneId_)) : QTimeZone();
    ChooseNamed(named);
}

void CTimeZoneDlg::SaveControls()
{
    // An index outside the list lands in the last branch and gives an offset of 0.
    zone_ = zoneCombo_->currentIndex();
    custom_ = GetFieldValue(*customField_);
    // The custom entries take the whole seconds of the typed time: 1:30:00.7 gives 5400 east and
    // -5400 west.
    if (zone_ == kCustomWestZone)
        offset_ = -std::trunc(custom_);
    else if (zone_ == kCustomEastZone)
        offset_ = std::trunc(custom_);
    else if (zone_ > 0 && zone_ < kZoneCount)
        offset_ = kZones[static_cast<std::size_t>(zone_)].offset;
    else
        offset_ = 0;

    const QTreeWidgetItem* item = namedZones_->currentItem();
    // The fixed offset is still worked out while a named zone is chosen; EditTimeZone falls back
    // on it.
    const bool named = namedChoice_->isChecked() && item != nullptr;
    zoneId_ = named ? item->text(kZoneIdColumn).toStdString() : std::string();
    namedZone_ = named ? QTimeZone(QByteArray::fromStdString(zoneId_)) : QTimeZone();
}

void CTimeZoneDlg::ShowCustomField()
{
    const bool custom = IsCustomZone(zone_);
    customLabel_->setVisible(custom);
    customField_->setVisible(custom);
    customField_->update();
}

void CTimeZoneDlg::Refresh()
{
    const QDateTime now = utcNow_();
    const GpsTime utc = GpsTimeOfUtc(now);
    // A named zone gives its offset at this moment, daylight saving included; otherwise the fixed
    // offset applies. A UTC time of day of 23:00 with +7200 s gives a local 01:00.
    const double offset = namedZone_.isValid() ? namedZone_.offsetFromUtc(now) : offset_;
    const double localTime = TimeOfDay(utc + offset);
    const double utcTime = TimeOfDay(utc);
    localClock_->SetTime(localTime);
    SetFieldValue(*localField_, localTime);
    utcClock_->SetTime(utcTime);
    SetFieldValue(*utcField_, utcTime);
}

void CTimeZoneDlg::accept()
{
    // Saving first lets Offset() and ZoneId() report the final choice after exec().
    SaveControls();
    QDialog::accept();
}

void CTimeZoneDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refreshing before the timer starts avoids showing the times from when the dialog was hidden
    // until the first tick.
    Refresh();
    timer_->start();
}

void CTimeZoneDlg::hideEvent(QHideEvent* event)
{
    // OK, Cancel and closing the window all hide it.
    timer_->stop();
    QDialog::hideEvent(event);
}

bool EditTimeZone(CZeltDoc& doc, QWidget* parent)
{
    const PredictionEngine& engine = doc.Engine();
    // The offset is taken at the prediction's start time, so a named zone's daylight saving at
    // that moment picks the listed entry.
    CTimeZoneDlg dialog(engine.TimeZone().OffsetAt(engine.StartTime()), engine.TimeZone().Name(),
                        QDateTime::currentDateTimeUtc, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A zone the list offered is one the system knows; the fixed offset is the fallback all the same.
    const std::optional<TimeZoneRule> named =
        dialog.ZoneId().empty() ? std::nullopt : SystemTimeZones().Find(dialog.ZoneId());
    // A zone id the system does not find leads to the fixed offset.
    doc.OnTimeZoneConfirmed(named ? *named : TimeZoneRule::Fixed(dialog.Offset()));
    return true;
}
