/*
 * Lets the user choose which satellite systems are shown. Each system has a row with a checkbox,
 * its satellite count and the age of its newest data at the epoch start. EditSystems sets the
 * dialog's public systems, data and epochStart before exec, and the first showEvent copies them
 * into the rows, so these must be set before the dialog is shown. On OK, accept keeps the earlier
 * choice for systems without data. It refuses a choice that shows no system with data, unless no
 * system has any data at all.
 */
#include "widgets/SystemsDialog.h"

#include "document/CZeltDoc.h"
#include "engine/Ui.h"
#include "platform/TextContext.h"
#include "res/StringTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace
{

constexpr const char* kContext = "SystemsDialog";
constexpr const char* kTitle = QT_TRANSLATE_NOOP("SystemsDialog", "Systems");
constexpr const char* kGroupTitle = QT_TRANSLATE_NOOP("SystemsDialog", "Systems shown");
constexpr const char* kCountHeading = QT_TRANSLATE_NOOP("SystemsDialog", "Satellites");
constexpr const char* kAgeHeading = QT_TRANSLATE_NOOP("SystemsDialog", "Age at epoch start");
constexpr const char* kNoData = QT_TRANSLATE_NOOP("SystemsDialog", "no data");
constexpr const char* kAgeDays = QT_TRANSLATE_NOOP("SystemsDialog", "%1 d");
constexpr const char* kAgeDaysHours = QT_TRANSLATE_NOOP("SystemsDialog", "%1 d %2 h");
constexpr const char* kAgeHours = QT_TRANSLATE_NOOP("SystemsDialog", "%1 h");
constexpr const char* kAgeUnderAnHour = QT_TRANSLATE_NOOP("SystemsDialog", "< 1 h");
// U+2212, the minus sign, goes in front of the age when the newest data lies after the epoch
// start.
constexpr QChar kMinusSign(0x2212);

constexpr double kSecondsPerHour = 3600;
constexpr int kHoursPerDay = 24;
// From this many days on, the hours say nothing worth the room.
constexpr int kDaysWithoutHours = 10;

enum Column { kCheckColumn, kCountColumn, kAgeColumn };

constexpr TextContext Translated(kContext);

// "GPS (G)", with the letter as the mnemonic: the letters the toolbar shows.
QString SystemText(GnssSystem system)
{
    return QStringLiteral("%1 (&%2)")
        .arg(QString::fromLatin1(SystemName(system)))
        .arg(QChar::fromLatin1(SystemLetter(system)));
}

} // namespace

// A system counts as having data when it has at least one satellite.
SystemSelection SystemsWithData(const std::array<SystemData, kGnssSystemCount>& data)
{
    SystemSelection with{};
    for (std::size_t s = 0; s < data.size(); ++s)
        with[s] = data[s].satellites > 0;
    return with;
}

// True when some system is both chosen and has data.
bool ShowsSystemWithData(const SystemSelection& systems, const SystemSelection& withData)
{
    for (std::size_t s = 0; s < systems.size(); ++s) {
        if (systems[s] && withData[s])
            return true;
    }
    return false;
}

// Hours are truncated: 5400 s gives "1 h", and 3599 s gives "< 1 h" with no sign. 190800 s is 53
// hours, which gives "2 d 5 h". From 10 days on, whole days are rounded instead, so 10.6 days
// gives "11 d".
QString DataAgeText(double seconds)
{
    const auto hours = static_cast<long long>(std::abs(seconds) / kSecondsPerHour);
    const long long days = hours / kHoursPerDay;
    QString text;
    if (hours == 0)
        return Translated(kAgeUnderAnHour);
    if (days >= kDaysWithoutHours) // rounded, as the views' captions round whole days
        text = Translated(kAgeDays).arg(std::llround(std::abs(seconds) / (kSecondsPerHour * kHoursPerDay)));
    else if (days > 0)
        text = Translated(kAgeDaysHours).arg(days).arg(hours % kHoursPerDay);
    else
        text = Translated(kAgeHours).arg(hours);
    return seconds < 0 ? kMinusSign + text : text;
}

SystemsDialog::SystemsDialog(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setWindowTitle(Translated(kTitle));
    auto* group = new QGroupBox(Translated(kGroupTitle), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(Translated(kCountHeading), group), 0, kCountColumn, Qt::AlignRight);
    grid->addWidget(new QLabel(Translated(kAgeHeading), group), 0, kAgeColumn, Qt::AlignRight);
    for (const GnssSystem system : kGnssSystems) {
        Row& row = rows_[Slot(system)];
        const int line = static_cast<int>(Slot(system)) + 1;
        row.check = new QCheckBox(SystemText(system), group);
        // The numbers fill their column and keep to its right: their texts come only with the data.
        row.count = new QLabel(group);
        row.count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.age = new QLabel(group);
        row.age->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(row.check, line, kCheckColumn);
        grid->addWidget(row.count, line, kCountColumn);
        grid->addWidget(row.age, line, kAgeColumn);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SystemsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SystemsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void SystemsDialog::showEvent(QShowEvent* event)
{
    // The rows are filled on the first show only, because the public fields are set after
    // construction. A later show keeps whatever the user has changed.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

// Returns the first enabled box; when no system has data, it falls back to the first box even
// though that box is disabled.
QCheckBox* SystemsDialog::FirstChoice() const
{
    for (const Row& row : rows_) {
        if (row.check->isEnabled())
            return row.check;
    }
    return rows_.front().check;
}

void SystemsDialog::OnInitDialog()
{
    for (const GnssSystem system : kGnssSystems) {
        const Row& row = rows_[Slot(system)];
        const SystemData& d = data[Slot(system)];
        const bool hasData = d.satellites > 0;
        row.check->setEnabled(hasData);
        // A system without data is disabled and unchecked, whatever systems holds for it.
        row.check->setChecked(hasData && systems[Slot(system)]);
        row.count->setEnabled(hasData);
        row.count->setText(hasData ? QString::number(d.satellites) : Translated(kNoData));
        // The age is epochStart minus the newest data time; it stays blank when no newest time is
        // known.
        row.age->setText(hasData && d.newest ? DataAgeText(epochStart - *d.newest) : QString());
    }
    FirstChoice()->setFocus();
}

void SystemsDialog::accept()
{
    // Starting from systems keeps the earlier choice for disabled rows, which the user could not
    // change.
    SystemSelection chosen = systems;
    for (const GnssSystem system : kGnssSystems) {
        const QCheckBox* check = rows_[Slot(system)].check;
        if (check->isEnabled())
            chosen[Slot(system)] = check->isChecked();
    }
    // Without any data there is nothing to refuse.
    const SystemSelection withData = SystemsWithData(data);
    // The refusal applies only when some system has data. The dialog then stays open, with the
    // focus on the first enabled box.
    if (withData != SystemSelection{} && !ShowsSystemWithData(chosen, withData)) {
        ui_.StopMessage(LoadString(kIdsChooseOneSystem));
        FirstChoice()->setFocus();
        return;
    }
    systems = chosen;
    QDialog::accept();
}

bool EditSystems(CZeltDoc& doc, QWidget* parent)
{
    const PredictionEngine& engine = doc.Engine();
    SystemsDialog dialog(doc.GetUi(), parent);
    dialog.systems = engine.Systems();
    for (const GnssSystem system : kGnssSystems)
        dialog.data[static_cast<std::size_t>(system)] = engine.DataOfSystem(system);
    dialog.epochStart = engine.StartTime();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The document receives the new choice only after OK; after Cancel, the function returns false
    // and does not call the document.
    doc.OnSystemsConfirmed(dialog.systems);
    return true;
}
