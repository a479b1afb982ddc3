/*
 * Runs an orbit update: each source is downloaded in turn through one downloader, and its
 * candidate addresses are tried in order while the server answers not found. Bodies are kept in
 * memory until the last download ends, and only then is each successful body imported through the
 * document. outcomes_, bodies_ and candidates_ all follow the index current_. Cancel only sets a
 * flag and stops the downloader; the download's completion then ends the update with nothing
 * imported.
 */
#include "platform/OrbitUpdate.h"

#include "almanac/SilentImportProgress.h"
#include "document/CZeltDoc.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <utility>

namespace
{

// A download is written to a folder of its own below the system's temporary folder for as long as it
// is imported, a second or so. A folder older than an hour was left by a run that was killed.
const QString kDownloadFolderPrefix = QStringLiteral("Zeltplan-download-");
constexpr qint64 kLeftBehindAfterS = 3600;

// Matches the prefix plus six characters, which is what the XXXXXX template in ImportBody
// produces, and removes such folders last modified over an hour ago.
void RemoveDownloadsLeftBehind()
{
    const QDateTime leftBehind = QDateTime::currentDateTimeUtc().addSecs(-kLeftBehindAfterS);
    const QFileInfoList folders =
        QDir::temp().entryInfoList({kDownloadFolderPrefix + QStringLiteral("??????")},
                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        if (folder.lastModified().toUTC() < leftBehind)
            QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

// A name for the downloaded file: the address's own, which the import's messages then show.
QString FileNameOf(const QUrl& url)
{
    const QString name = QFileInfo(url.path()).fileName();
    return name.isEmpty() ? QStringLiteral("download") : name;
}

} // namespace

std::string SourceOutcome::FailureLine() const
{
    return SourceFailureLine(source.name, address, failure, detail);
}

CalendarDate TodayUtc()
{
    const QDate today = QDateTime::currentDateTimeUtc().date();
    return {today.year(), today.month(), today.day()};
}

OrbitUpdate::OrbitUpdate(CZeltDoc& doc, const DownloadSettings& settings) : doc_(doc), downloader_(settings)
{
}

void OrbitUpdate::Start(const std::vector<OrbitSource>& sources, const CalendarDate& todayUtc,
                        ProgressHandler progress, DoneHandler done)
{
    RemoveDownloadsLeftBehind();
    outcomes_.clear();
    for (const OrbitSource& source : sources)
        outcomes_.push_back({source, source.address, DownloadFailure::kCancelled, {}});
    bodies_.assign(sources.size(), {});
    today_ = todayUtc;
    current_ = 0;
    running_ = true;
    cancelled_ = false;
    progress_ = std::move(progress);
    done_ = std::move(done);
    if (outcomes_.empty()) {
        // Even an empty update reports from the event loop, never from within Start; the timer is
        // tied to context_, so it does not fire once this object is gone.
        QTimer::singleShot(0, &context_, [this] { Finish(false); });
        return;
    }
    candidates_ = CandidateAddresses(outcomes_.front().source, today_);
    FetchCurrent();
}

void OrbitUpdate::Cancel()
{
    // Cancelling twice, or while idle, does nothing.
    if (!running_ || cancelled_)
        return;
    cancelled_ = true;
    // The downloader then delivers kCancelled, and OnDownloaded ends the update.
    downloader_.Cancel();
}

void OrbitUpdate::FetchCurrent()
{
    SourceOutcome& outcome = outcomes_[current_];
    // The address is recorded before the fetch, so a failure names the last address tried.
    outcome.address = candidates_.front();
    candidates_.erase(candidates_.begin());
    if (progress_)
        progress_({current_, outcomes_.size(), outcome.source.name, 0, -1});
    downloader_.Start(
        QUrl(QString::fromStdString(outcome.address)),
        [this](std::int64_t received, std::int64_t total) {
            // Reads current_ when called, so each report names the source being fetched.
            if (progress_)
                progress_({current_, outcomes_.size(), outcomes_[current_].source.name, received, total});
        },
        [this](DownloadResult result) { OnDownloaded(std::move(result)); });
}

void OrbitUpdate::OnDownloaded(DownloadResult result)
{
    if (cancelled_) {
        Finish(true);
        return;
    }
    // An earlier day's file where the day's is not out yet.
    if (result.failure == DownloadFailure::kNotFound && !candidates_.empty()) {
        FetchCurrent();
        return;
    }
    SourceOutcome& outcome = outcomes_[current_];
    outcome.failure = result.failure;
    outcome.detail = result.detail;
    bodies_[current_] = std::move(result.body);
    if (++current_ < outcomes_.size()) {
        candidates_ = CandidateAddresses(outcomes_[current_].source, today_);
        FetchCurrent();
        return;
    }
    ImportAll();
}

void OrbitUpdate::ImportAll()
{
    // One source failing to import does not stop the others.
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        if (outcomes_[i].Imported())
            ImportBody(bodies_[i], outcomes_[i]);
    }
    Finish(false);
}

bool OrbitUpdate::ImportBody(const QByteArray& body, SourceOutcome& outcome)
{
    // The import reads files: the download goes to a private folder that disappears with it.
    const QTemporaryDir folder(QDir::temp().filePath(kDownloadFolderPrefix + QStringLiteral("XXXXXX")));
    const QString path = folder.filePath(FileNameOf(QUrl(QString::fromStdString(outcome.address))));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(body) != body.size() ||
        !file.flush()) {
        outcome.failure = DownloadFailure::kNotOrbitData;
        outcome.detail = file.errorString().toStdString();
        return false;
    }
    file.close();
    const std::string local = path.toStdString();
    SilentImportProgress progress;
    std::string error;
    // On success the outcome keeps kNone from the download.
    if (doc_.OnOpenDocument(local, GuessImportType(local, ImportType::Sem), progress, error, CutFile::Refuse))
        return true;
    if (doc_.LastImportSkipped().endedEarly)
        outcome.failure = DownloadFailure::kTruncated;
    else
        outcome.failure =
            doc_.LastImportUnstored() ? DownloadFailure::kNotStored : DownloadFailure::kNotOrbitData;
    // The download's temporary file is gone when the user reads this: it is named by its address.
    const std::string shown = AddressShown(outcome.address);
    // The search resumes after the inserted address, so an address that contains the local path is
    // not replaced again.
    for (std::size_t at = error.find(local); at != std::string::npos;
         at = error.find(local, at + shown.size()))
        error.replace(at, local.size(), shown);
    outcome.detail = error;
    return false;
}

void OrbitUpdate::Finish(bool cancelled)
{
    running_ = false;
    bodies_.clear();
    // done_ is taken out before it is called, so a handler that starts a new update keeps its own
    // handlers.
    const DoneHandler done = std::move(done_);
    done_ = nullptr;
    progress_ = nullptr;
    if (done)
        done(outcomes_, cancelled);
}
