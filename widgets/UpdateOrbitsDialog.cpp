/*
 * Runs orbit downloads from a dialog. The check boxes choose the systems, and StartDownload picks
 * the sources that hold them and hands them to the OrbitUpdate member. That member reports back
 * through OnProgress for each step and through OnDone at the end. SetRunning switches the controls
 * between idle and running, so while a download runs the Close button reads Cancel and reject
 * becomes a cancel request. The systems offered come from the stored orbit sources and the last
 * choice from the profile; both are read again after the Sources dialog changes the sources.
 */
#include "widgets/UpdateOrbitsDialog.h"

#include "document/CZeltDoc.h"
#include "document/OrbitSource.h"
#include "document/ProfileKeys.h"
#include "document/StoredSystems.h"
#include "widgets/SourcesDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace
{

// Must equal the context in the QT_TRANSLATE_NOOP marks below, or Tr finds no translation.
constexpr const char* kContext = "UpdateOrbitsDialog";
constexpr const char* kTitle = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "Update Orbits");
constexpr const char* kSystems = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "Systems to update");
constexpr const char* kDownload = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "&Download");
constexpr const char* kSources = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "&Sources...");
constexpr const char* kClose = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "Close");
constexpr const char* kCancel = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "Cancel");
constexpr const char* kIdle =
    QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "Choose the systems and press Download.");
constexpr const char* kFileOf = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "File %1 of %2: %3");
constexpr const char* kBytesOf = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "%1 of %2 KB");
constexpr const char* kBytes = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "%1 KB");
constexpr const char* kImported = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "%1: imported from %2");
constexpr const char* kFailed = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "%1 of %2 sources gave no data:");
constexpr const char* kAllImported = QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "Every source was imported.");
constexpr const char* kCancelled = QT_TRANSLATE_NOOP(
    "UpdateOrbitsDialog", "Cancelled: nothing was imported, the stored data are as they were.");
constexpr const char* kNoSource =
    QT_TRANSLATE_NOOP("UpdateOrbitsDialog", "No source holds the systems chosen: see Sources.");
constexpr const char* kFailedColour = "#b00000";
constexpr std::int64_t kBytesPerKb = 1024;

QString Tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// Rounds up, so a partial kilobyte counts as one: 0 gives 0, 1 and 1024 give 1, and 1025 gives 2.
QString Kb(std::int64_t bytes)
{
    return QString::number((bytes + kBytesPerKb - 1) / kBytesPerKb);
}

} // namespace

UpdateOrbitsDialog::UpdateOrbitsDialog(CZeltDoc& doc, const DownloadSettings& settings, QWidget* parent)
    : QDialog(parent), doc_(doc), update_(doc, settings)
{
    setWindowTitle(Tr(kTitle));
    auto* systems = new QGroupBox(Tr(kSystems), this);
    auto* systemRow = new QHBoxLayout(systems);
    for (const GnssSystem system : kGnssSystems) {
        auto* box = new QCheckBox(QString::fromLatin1(SystemName(system)), systems);
        systemRow->addWidget(box);
        systemBoxes_[static_cast<std::size_t>(system)] = box;
    }
    ShowSystems();

    fileLabel_ = new QLabel(Tr(kIdle), this);
    progress_ = new QProgressBar(this);
    // A 0–1 range at value 0 with no text shows an empty bar until the first progress report.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QString());
    results_ = new QLabel(this);
    results_->setWordWrap(true);
    results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Rich text lets OnDone build lists and colour; every piece of outside text is escaped before
    // it goes in.
    results_->setTextFormat(Qt::RichText);

    sources_ = new QPushButton(Tr(kSources), this);
    connect(sources_, &QPushButton::clicked, this, &UpdateOrbitsDialog::OnSources);
    auto* buttons = new QDialogButtonBox(this);
    download_ = buttons->addButton(Tr(kDownload), QDialogButtonBox::AcceptRole);
    close_ = buttons->addButton(Tr(kClose), QDialogButtonBox::RejectRole);
    download_->setDefault(true);
    connect(download_, &QPushButton::clicked, this, &UpdateOrbitsDialog::StartDownload);
    connect(close_, &QPushButton::clicked, this, &UpdateOrbitsDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sources_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(systems);
    layout->addWidget(fileLabel_);
    layout->addWidget(progress_);
    layout->addWidget(results_, 1);
    layout->addLayout(bottom);
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 40);
}

void UpdateOrbitsDialog::ShowSystems()
{
    // Only the systems that some source holds can be updated; the last choice is kept.
    const SystemSelection offered = SystemsOfSources(ReadOrbitSources(doc_.GetProfile()));
    // Missing or unreadable stored text falls back to every system.
    const SystemSelection chosen =
        ParseSystemsText(doc_.GetProfile().GetString(ProfileKeys::kUpdate, ProfileKeys::kUpdateSystems, ""))
            .value_or(kAllSystems);
    for (std::size_t s = 0; s < systemBoxes_.size(); ++s) {
        systemBoxes_[s]->setEnabled(offered[s]);
        // A system that no source holds is disabled and unchecked, so the choice read in
        // StartDownload never names it.
        systemBoxes_[s]->setChecked(offered[s] && chosen[s]);
    }
}

void UpdateOrbitsDialog::OnSources()
{
    if (EditOrbitSources(doc_.GetProfile(), doc_.GetUi(), this))
        ShowSystems();
}

void UpdateOrbitsDialog::StartDownload()
{
    // A second press while a download runs does nothing.
    if (update_.Running())
        return;
    SystemSelection chosen{};
    for (std::size_t s = 0; s < systemBoxes_.size(); ++s)
        chosen[s] = systemBoxes_[s]->isChecked();
    const std::vector<OrbitSource> sources = SourcesFor(ReadOrbitSources(doc_.GetProfile()), chosen);
    // Without sources nothing starts and the stored choice stays as it was.
    if (sources.empty()) {
        results_->setText(Tr(kNoSource).toHtmlEscaped());
        return;
    }
    // An empty letter string is not written, so the stored choice is never blanked.
    if (const std::string letters = SystemsText(chosen); !letters.empty())
        doc_.GetProfile().WriteString(ProfileKeys::kUpdate, ProfileKeys::kUpdateSystems, letters);
    results_->clear();
    // Reset so that FailedCount describes this download, not the one before.
    failed_ = 0;
    SetRunning(true);
    update_.Start(
        sources, TodayUtc(), [this](const UpdateProgress& progress) { OnProgress(progress); },
        [this](const std::vector<SourceOutcome>& outcomes, bool cancelled) { OnDone(outcomes, cancelled); });
}

void UpdateOrbitsDialog::SetRunning(bool running)
{
    download_->setEnabled(!running);
    sources_->setEnabled(!running);
    // Every system box has the group box as parent, so disabling it freezes all of them at once.
    systemBoxes_.front()->parentWidget()->setEnabled(!running);
    // While running, Close reads Cancel, and reject cancels instead of closing.
    close_->setText(Tr(running ? kCancel : kClose));
}

void UpdateOrbitsDialog::OnProgress(const UpdateProgress& progress)
{
    // progress.file counts from zero and the label from one: file 0 of 3 reads "File 1 of 3".
    fileLabel_->setText(Tr(kFileOf)
                            .arg(progress.file + 1)
                            .arg(progress.fileCount)
                            .arg(QString::fromStdString(progress.sourceName)));
    // The bar counts kilobytes: a byte count would not fit its int range for every file.
    if (progress.total > 0) {
        // The range is the total in kilobytes rounded up and capped at the int maximum. The value
        // is the received bytes rounded down and never above that range. A total of 3000 bytes
        // gives a range of 3, and 2500 received gives 2.
        const auto total = static_cast<int>(std::min<std::int64_t>(
            (progress.total + kBytesPerKb - 1) / kBytesPerKb, std::numeric_limits<int>::max()));
        progress_->setRange(0, total);
        progress_->setValue(std::min(total, static_cast<int>(progress.received / kBytesPerKb)));
        progress_->setFormat(Tr(kBytesOf).arg(Kb(progress.received), Kb(progress.total)));
    } else {
        // Without a length the bar only shows that bytes arrive.
        progress_->setRange(0, 0);
        progress_->setFormat(Tr(kBytes).arg(Kb(progress.received)));
    }
    progress_->setTextVisible(true);
}

void UpdateOrbitsDialog::OnDone(const std::vector<SourceOutcome>& outcomes, bool cancelled)
{
    SetRunning(false);
    // The bar ends at the share of the sources imported: full only when every one was.
    const auto importedCount = std::ranges::count_if(outcomes, &SourceOutcome::Imported);
    // The range is at least one, so no outcomes never gives the 0–0 busy indicator. With 4
    // outcomes and 3 imported the bar stands at 3 of 4, and a cancel leaves it empty.
    progress_->setRange(0, std::max(1, static_cast<int>(outcomes.size())));
    progress_->setValue(cancelled ? 0 : static_cast<int>(importedCount));
    progress_->setFormat(QString());
    fileLabel_->setText(Tr(kIdle));
    if (cancelled) {
        results_->setText(Tr(kCancelled).toHtmlEscaped());
        adjustSize();
        return;
    }
    QStringList failures;
    QStringList imported;
    for (const SourceOutcome& outcome : outcomes) {
        if (outcome.Imported())
            imported << Tr(kImported)
                            .arg(QString::fromStdString(outcome.source.name),
                                 QString::fromStdString(AddressShown(outcome.address)))
                            .toHtmlEscaped();
        else
            failures << QString::fromStdString(outcome.FailureLine()).toHtmlEscaped();
    }
    // Taken from this download's outcomes; a cancelled download returns earlier and leaves the
    // zero StartDownload set.
    failed_ = static_cast<int>(failures.size());
    // Wraps already escaped items as an HTML bullet list.
    const auto list = [](const QStringList& items) {
        return QStringLiteral("<ul><li>%1</li></ul>").arg(items.join(QStringLiteral("</li><li>")));
    };
    QString html;
    if (failures.isEmpty()) {
        html = Tr(kAllImported).toHtmlEscaped();
    } else {
        // Failures come first, in red, under a bold line that counts them against all sources,
        // such as "1 of 3 sources gave no data:".
        html =
            QStringLiteral("<div style=\"color:%1\"><b>%2</b>%3</div>")
                .arg(QLatin1String(kFailedColour),
                     Tr(kFailed).arg(failures.size()).arg(outcomes.size()).toHtmlEscaped(), list(failures));
    }
    if (!imported.isEmpty())
        html += list(imported);
    results_->setText(html);
    // The dialog grows to show every line.
    adjustSize();
}

void UpdateOrbitsDialog::reject()
{
    // The dialog stays open; a later Close or Escape, once nothing runs, closes it.
    if (update_.Running()) {
        update_.Cancel();
        return;
    }
    QDialog::reject();
}
