#include "widgets/CTimeZoneDlg.h"

#include "engine/GpsTime.h"
#include "widgets/TimeOfDayControls.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CTimeZoneDlg", "Time Zone");
constexpr const char* kCustomLabel = QT_TRANSLATE_NOOP("CTimeZoneDlg", "HH:MM:SS :");
constexpr const char* kLocalTitle = QT_TRANSLATE_NOOP("CTimeZoneDlg", "Local Time");
constexpr const char* kUtcTitle = QT_TRANSLATE_NOOP("CTimeZoneDlg", "UTC");

struct ZoneEntry {
    const char* text;
    double offset; // seconds; the custom entries take the field's time instead
};

// The list as the user knows it, spelling included.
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
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 03:00) Buenos Aires, Brasilia,Georgetown"), -10800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 02:00) Mid Atlantic"), -7200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC - 01:00) Azores, Cape Verdi Is."), -3600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC) Greenwich Mean Time, Monrovia, Casablanca"), 0},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 01:00) Paris, Berlin, Rome, Prague Amsterdam"), 3600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 02:00) Athens, Helsinski, Istanbul, Cairo, Israel "), 7200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 03.00) Baghdad, Nairobi, Moscou, Kuwait"), 10800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 03.30) Tehran"), 12600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 04:00) Abu Dhabi, Muscat, Tbilisi, Volgograd"), 14400},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 04:30) Kabul"), 16200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 05:00) Islamabad, Karachi, Ekaterinburg, Tashkent"), 18000},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 05:30) Bombay, Calcutta, New Delhi, Colombo"), 19800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 06:00) Almaty, Dhaka"), 21600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 07:00) Bangkok, Jakarta, Hanoi "), 25200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 08:00) Beijing, Urumqi, Hong Kong, Perth"), 28800},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 09:00) Tokyo, Osaka, Seoul,Yakutsk"), 32400},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 10:00) Melbourne, Sydney, Guam, Vladivostok"), 36000},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 11:00) Magadan, Solomon Is., New Caledonia"), 39600},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "(UTC + 12:00) Fidji, Marshall Is., Wellington, Auckland"), 43200},
    {QT_TRANSLATE_NOOP("CTimeZoneDlg", "UTC + HH:MM:SS"), 0},
}};

bool IsCustomZone(int zone)
{
    return zone == CTimeZoneDlg::kCustomWestZone || zone == CTimeZoneDlg::kCustomEastZone;
}

// Seconds since midnight of a count of seconds since 1980-01-06 00:00.
double TimeOfDay(double t)
{
    return t - kSecondsPerDay * std::trunc(t / kSecondsPerDay);
}

} // namespace

const char* TimeZoneText(int entry)
{
    return entry >= 0 && entry < CTimeZoneDlg::kZoneCount ? kZones[static_cast<std::size_t>(entry)].text : "";
}

CTimeZoneDlg::CTimeZoneDlg(double offset, const Clock& clock, QWidget* parent)
    : QDialog(parent), clock_(clock), offset_(offset)
{
    setWindowTitle(QCoreApplication::translate("CTimeZoneDlg", kTitle));

    zoneCombo_ = new QComboBox(this);
    zoneCombo_->setObjectName("zoneCombo");
    for (const ZoneEntry& zone : kZones)
        zoneCombo_->addItem(QCoreApplication::translate("CTimeZoneDlg", zone.text));
    customLabel_ = new QLabel(QCoreApplication::translate("CTimeZoneDlg", kCustomLabel), this);
    customLabel_->setObjectName("customLabel");
    customField_ = MakeTimeField(this, "customField");
    customLabel_->setBuddy(customField_);
    // The row keeps its height while hidden, so that the dialog does not jump.
    for (QWidget* widget : {static_cast<QWidget*>(customLabel_), static_cast<QWidget*>(customField_)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }

    const auto addClockBox = [this](const char* title, const char* clockName, const char* fieldName,
                                    CClockWnd*& clockWnd, CFieldWnd*& fieldWnd) {
        auto* box = new QGroupBox(QCoreApplication::translate("CTimeZoneDlg", title), this);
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
    layout->addWidget(zoneCombo_, 0, 0, 1, 3);
    layout->addWidget(customLabel_, 1, 0, Qt::AlignRight);
    layout->addWidget(customField_, 1, 1, Qt::AlignLeft);
    layout->addWidget(localBox, 2, 0, 1, 2);
    layout->addWidget(utcBox, 2, 2);
    layout->addWidget(buttons, 3, 0, 1, 3);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    LoadControls();
    ShowCustomField();
    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &CTimeZoneDlg::Refresh);
    Refresh();

    connect(zoneCombo_, &QComboBox::currentIndexChanged, this, [this] {
        SaveControls();
        ShowCustomField();
        Refresh();
    });
    connect(customField_, &CFieldWnd::Notified, this, [this](int code) {
        if (code != kFieldChanged)
            return;
        SaveControls();
        Refresh();
    });
}

void CTimeZoneDlg::LoadControls()
{
    // Only the whole seconds of the offset pick a listed zone; an offset of up to a day either way
    // that is not listed is typed east or west of UTC; anything else falls back to UTC.
    const double whole = std::trunc(offset_);
    zone_ = -1;
    for (int entry = 1; entry < kCustomEastZone; ++entry) {
        if (kZones[static_cast<std::size_t>(entry)].offset == whole) {
            zone_ = entry;
            break;
        }
    }
    if (zone_ < 0) {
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
    const QSignalBlocker blocker(zoneCombo_);
    zoneCombo_->setCurrentIndex(zone_);
    SetFieldValue(*customField_, custom_);
}

void CTimeZoneDlg::SaveControls()
{
    zone_ = zoneCombo_->currentIndex();
    custom_ = GetFieldValue(*customField_);
    if (zone_ == kCustomWestZone)
        offset_ = -std::trunc(custom_);
    else if (zone_ == kCustomEastZone)
        offset_ = std::trunc(custom_);
    else if (zone_ > 0 && zone_ < kZoneCount)
        offset_ = kZones[static_cast<std::size_t>(zone_)].offset;
    else
        offset_ = 0;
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
    const LocalDateTime now = clock_.Now();
    const double local = DateTimeToGpsTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
    const double localTime = TimeOfDay(local);
    const double utcTime = TimeOfDay(local - offset_);
    localClock_->SetTime(localTime);
    SetFieldValue(*localField_, localTime);
    utcClock_->SetTime(utcTime);
    SetFieldValue(*utcField_, utcTime);
}

void CTimeZoneDlg::accept()
{
    if (!FieldsInRange(*this))
        return;
    SaveControls();
    QDialog::accept();
}

void CTimeZoneDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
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
    CTimeZoneDlg dialog(doc.Engine().localMinusUtc, doc.GetClock(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    doc.OnTimeZoneConfirmed(dialog.Offset());
    return true;
}
