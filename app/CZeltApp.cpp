/*
 * The application object: it builds the document and the main frame at start, runs the file,
 * print, help and orbit-data commands, and keeps the recent-file list in the profile. Every import
 * goes through OpenDocumentFile, which shows a progress dialog, reports a failure, or writes a
 * status-bar summary of skipped records, notices or replaced systems and retitles the window by
 * the files that supplied each system's data. Files handed over by a later start are queued and
 * opened only while no import runs and no modal dialog is open, retried on a timer. InitInstance
 * must succeed before any other method runs, since they all use the document and frame it creates.
 */
#include "app/CZeltApp.h"

#include "almanac/FileFormat.h"
#include "app/CMainFrame.h"
#include "app/ImportProgressDlg.h"
#include "app/Translations.h"
#include "document/DataFolder.h"
#include "document/ProfileKeys.h"
#include "platform/QtTimeZones.h"
#include "platform/TextContext.h"
#include "res/StringTable.h"
#include "widgets/CAboutDlg.h"
#include "widgets/CGetAlmanacsDlg.h"
#include "widgets/GuideWindow.h"
#include "widgets/SourcesDialog.h"
#include "widgets/UpdateOrbitsDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Slots are stored as File1, File2 and so on; WriteRecentFileList writes every slot and empties
// the unused ones, so a shorter list leaves no stale entry behind.
constexpr const char* kRecentFileSection = "Recent File List";
constexpr const char* kRecentFileKey = "File%1";
constexpr const char* kAllFormats = QT_TRANSLATE_NOOP("CZeltApp", "All orbit and almanac files");
constexpr const char* kAllFiles = QT_TRANSLATE_NOOP("CZeltApp", "All Files");
constexpr std::string_view kAllFilesPattern = "*";
constexpr const char* kNothingImported =
    QT_TRANSLATE_NOOP("CZeltApp", "No almanac imported: %1 holds nothing usable as a %2 file.");
// %1 is the file, %2 the count of skipped records, %3 the byte offset where reading stopped making
// sense.
constexpr const char* kSkippedFrom = QT_TRANSLATE_NOOP(
    "CZeltApp", "Imported from %1, but %2 records were skipped: the file makes no sense from byte %3 on.");
constexpr const char* kSkippedAtLine = QT_TRANSLATE_NOOP(
    "CZeltApp", "Imported from %1, but %2 records were skipped: they make no sense, the first at line %3.");
constexpr const char* kLeftOut = QT_TRANSLATE_NOOP("CZeltApp", "Imported from %1: %2.");
constexpr const char* kImported = QT_TRANSLATE_NOOP("CZeltApp", "Imported from %1.");
// The systems an import replaced, then the date of their newest data.
constexpr const char* kReplaced = QT_TRANSLATE_NOOP("CZeltApp", "Replaced: %1.");
// %1 is a comma-separated list of system names, %2 their shared day as year-month-day; groups are
// joined with "; ".
constexpr const char* kSystemsOfDate = QT_TRANSLATE_NOOP("CZeltApp", "%1 of %2");
// The title's name for orbit data that come from more than one file.
constexpr const char* kNoticesImported =
    QT_TRANSLATE_NOOP("CZeltApp", "Notices read from %1: %2, new: %3; outages in use: %4.");
constexpr const char* kSeveralFiles = QT_TRANSLATE_NOOP("CZeltApp", "several files");
constexpr const char* kSkipped =
    QT_TRANSLATE_NOOP("CZeltApp", "Imported from %1, but %2 records were skipped: they make no sense.");
constexpr const char* kEndedEarly = QT_TRANSLATE_NOOP(
    "CZeltApp", "Imported from %1, but the file could not be read to its end: only the records before that "
                "point were imported.");
constexpr const char* kNoBrowser =
    QT_TRANSLATE_NOOP("CZeltApp", "No web browser could be started to open %1.");
constexpr const char* kGuideResource = ":/guide.html";
// How often a handed-over file asks again whether the dialog in its way has closed.
constexpr int kPendingRetryMs = 250;

// Each context translates its texts within a named translation context; format names are
// translated under "FileFormat".
constexpr TextContext Translated("CZeltApp");
constexpr TextContext FormatName("FileFormat");

// A filter as the dialog takes it: the name, then the patterns in parentheses.
QString FilterText(const QString& name, std::string_view patterns)
{
    // For a name "Orbits" and patterns "*.a *.b" this gives "Orbits (*.a *.b)".
    return QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(patterns.data(), patterns.size()));
}

// Messages name a format within a sentence; the dialog's list starts it with a capital.
QString FilterText(const FileFormat& format)
{
    // Only the first character is upper-cased; an empty name stays empty.
    QString name = FormatName(format.name);
    name.replace(0, 1, name.left(1).toUpper());
    return FilterText(name, format.patterns);
}

// Every pattern of every format once, in their order.
std::string AllFormatPatterns()
{
    // Patterns are space-separated within each format; a duplicate is skipped by a linear search,
    // so the first format that lists it decides its place.
    std::vector<std::string_view> patterns;
    for (const FileFormat& format : FileFormats()) {
        for (std::string_view rest = format.patterns; !rest.empty();) {
            // find gives npos when no space is left; clamping to the size takes the last pattern
            // whole.
            const std::size_t space = std::min(rest.find(' '), rest.size());
            if (std::find(patterns.begin(), patterns.end(), rest.substr(0, space)) == patterns.end())
                patterns.push_back(rest.substr(0, space));
            // space + 1 steps over the separator; after the last pattern the clamp empties rest
            // and ends the loop.
            rest.remove_prefix(std::min(space + 1, rest.size()));
        }
    }
    std::string all;
    for (const std::string_view pattern : patterns)
        all.append(all.empty() ? "" : " ").append(pattern);
    return all;
}

} // namespace

// The order matters: the combined filter comes first, so OnFileOpen preselects it; then one filter
// per format; then "All Files" last.
QStringList OpenFileFilters()
{
    QStringList filters{FilterText(Translated(kAllFormats), AllFormatPatterns())};
    for (const FileFormat& format : FileFormats())
        filters << FilterText(format);
    filters << FilterText(Translated(kAllFiles), kAllFilesPattern);
    return filters;
}

// A filter that matches a format picks that format, unless the type guessed from the path is one
// known by its content, in which case the guess wins. The combined and "All Files" filters match
// no format, so the guess stands.
ImportType ImportTypeForFilter(const QString& chosenFilter, const std::string& path, ImportType current)
{
    const ImportType guessed = GuessImportType(path, current);
    // Dialogs give the filter back as they show it: with its spaces simplified, or by its name alone.
    const QString chosen = chosenFilter.simplified();
    for (const FileFormat& format : FileFormats()) {
        const QString text = FilterText(format).simplified();
        // A filter given by name alone, such as "Orbits", matches "Orbits (*.a)" through the " ("
        // prefix; an empty choice never matches that way.
        if (chosen == text || (!chosen.isEmpty() && text.startsWith(chosen + QStringLiteral(" ("))))
            return FileFormatOf(guessed).knownByContent ? guessed : format.type;
    }
    return guessed;
}

// Used when an import failed without an error text of its own.
QString NothingImportedText(const std::string& path, ImportType type)
{
    return Translated(kNothingImported)
        .arg(QDir::toNativeSeparators(QString::fromStdString(path)), FormatName(FileFormatOf(type).name));
}

// What the status bar says of an import that skipped records or ended early.
QString SkippedRecordsMessage(const std::string& path, const SkippedRecords& skipped)
{
    const QString file = QDir::toNativeSeparators(QString::fromStdString(path));
    // A file that ended early says so first: it lost more than the records it skipped.
    if (skipped.endedEarly)
        return Translated(kEndedEarly).arg(file);
    // A byte offset wins over a line number when both are known; either way the count is reported.
    if (skipped.offset)
        return Translated(kSkippedFrom).arg(file).arg(skipped.count).arg(*skipped.offset);
    if (skipped.line)
        return Translated(kSkippedAtLine).arg(file).arg(skipped.count).arg(*skipped.line);
    return Translated(kSkipped).arg(file).arg(skipped.count);
}

// Q_INIT_RESOURCE makes the built-in resources, such as the fallback icon and the guide, available
// before they are used.
CZeltApp::CZeltApp(const AppServices& services) : services_(services)
{
    Q_INIT_RESOURCE(zeltplan);
    // The installed icon of the desktop's theme, else the one built in.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(ZELT_APP_ID), QIcon(QStringLiteral(":/zeltplan.svg"))));
}

CZeltApp::~CZeltApp() = default;

// The order is needed: the frame holds the document, so the document comes first; the recent list
// needs the frame's menu; placement is restored before showing; warnings and the file come once
// the window is visible. False only when the new document cannot be set up.
bool CZeltApp::InitInstance(const std::string& file)
{
    DocumentServices documentServices{services_.profile, services_.ui, services_.locale, services_.clock,
                                      services_.dataFolder};
    documentServices.timeZones = &SystemTimeZones();
    doc_ = std::make_unique<CZeltDoc>(documentServices);
    if (!doc_->OnNewDocument())
        return false;
    frame_ = std::make_unique<CMainFrame>(*this, *doc_);
    LoadRecentFileList();
    frame_->ShowUpdateOffer();
    frame_->RestorePlacement();
    frame_->show();
    if (const std::string stored = doc_->StoredDataWarning(); !stored.empty())
        services_.ui.StopMessage(stored);
    if (!file.empty())
        OpenDocumentFile(file);
    return true;
}

// Created on first use with landscape pages; changes made in the page setup dialog stay on this
// one printer for the rest of the run.
QPrinter& CZeltApp::Printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Landscape);
    }
    return *printer_;
}

// The dialog starts in the folder of the last opened file if it still exists, else in the receiver
// files folder; the chosen file's folder is stored for next time.
void CZeltApp::OnFileOpen()
{
    const QStringList filters = OpenFileFilters();
    QString selected = filters.front();
    QString folder = QString::fromStdString(
        services_.profile.GetString(ProfileKeys::kOptions, ProfileKeys::kOpenFolder, std::string()));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QString::fromStdString(
            FolderForDialog(ReceiverFilesFolder(services_.dataFolder), services_.dataFolder));
    // selected is both in and out: it preselects the first filter and returns the one the user
    // chose.
    const QString path = QFileDialog::getOpenFileName(frame_.get(), QString::fromUtf8(LoadString(kIdsOpen)),
                                                      folder, filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return;
    services_.profile.WriteString(ProfileKeys::kOptions, ProfileKeys::kOpenFolder,
                                  QFileInfo(path).absolutePath().toStdString());
    // importType is kept, so the next guess starts from the type last used.
    importType = ImportTypeForFilter(selected, path.toStdString(), importType);
    OpenDocumentFile(path.toStdString(), importType);
}

// Guesses the type from the path and the last type used, and remembers the result.
bool CZeltApp::OpenDocumentFile(const std::string& path)
{
    importType = GuessImportType(path, importType);
    return OpenDocumentFile(path, importType);
}

// importing_ stays true for the whole import so OpenPendingFiles waits; the progress dialog is
// scoped so it closes before any message appears. Returns false on failure, which OnOpenRecentFile
// uses to drop the entry.
bool CZeltApp::OpenDocumentFile(const std::string& path, ImportType type)
{
    std::string error;
    bool imported = false;
    importing_ = true;
    {
        CImportProgressDlg progress(frame_.get());
        imported = doc_->OnOpenDocument(path, type, progress, error);
    }
    importing_ = false;
    if (!imported) {
        if (!error.empty())
            services_.ui.StopMessage(error);
        else
            frame_->statusBar()->showMessage(NothingImportedText(path, type));
        return false;
    }
    AddToRecentFileList(path);
    const SkippedRecords& skipped = doc_->LastImportSkipped();
    const QString file = QDir::toNativeSeparators(QString::fromStdString(path));
    // Notices change no system's orbit data, so the title and the replaced-systems text are left
    // alone.
    if (IsNoticeType(type)) {
        frame_->statusBar()->showMessage(NoticesImportedText(file));
        if (const std::string warning = doc_->LastImportCorrectionWarning(); !warning.empty())
            services_.ui.StopMessage(warning);
        return true;
    }
    TakeImportedSystems(path);
    QString status = Translated(kImported).arg(file);
    // Skipped records take precedence over the left-out text; the replaced-systems text is
    // appended in every case.
    if (skipped.Any())
        status = SkippedRecordsMessage(path, skipped);
    else if (const std::string leftOut = LeftOutRecordsText(skipped); !leftOut.empty())
        status = Translated(kLeftOut).arg(file, QString::fromStdString(leftOut));
    frame_->statusBar()->showMessage(status + QLatin1Char(' ') + ReplacedSystemsText());
    return true;
}

// dataFiles_ holds, per system, the file its data came from; an empty entry stands for data held
// before this run.
void CZeltApp::TakeImportedSystems(const std::string& path)
{
    const SystemSelection& replaced = doc_->LastImportSystems();
    for (std::size_t s = 0; s < dataFiles_.size(); ++s) {
        if (replaced[s])
            dataFiles_[s] = path;
    }
    // One file named by its name; data of several files, or of files imported before this run
    // beside this run's, say so.
    const SystemSelection withData = doc_->Engine().SystemsWithData();
    std::vector<std::string> sources;
    for (std::size_t s = 0; s < dataFiles_.size(); ++s) {
        if (withData[s] && std::find(sources.begin(), sources.end(), dataFiles_[s]) == sources.end())
            sources.push_back(dataFiles_[s]);
    }
    // Two systems from different files, or a single source that is empty, give "several files"; no
    // system with data at all gives an empty title.
    if (sources.size() == 1 && !sources.front().empty())
        frame_->SetDataTitle(QFileInfo(QString::fromStdString(sources.front())).fileName());
    else
        frame_->SetDataTitle(sources.empty() ? QString() : Translated(kSeveralFiles));
}

QString CZeltApp::NoticesImportedText(const QString& file) const
{
    const CZeltDoc::NoticeCount& count = doc_->LastImportNotices();
    QString text = Translated(kNoticesImported)
                       .arg(file)
                       .arg(count.read)
                       .arg(count.added)
                       .arg(doc_->Engine().Outages().Count());
    // Only a nonzero skip count is reported here, so a file that ended early with no skipped
    // records adds nothing.
    if (doc_->LastImportSkipped().count > 0)
        text += QLatin1Char(' ') + SkippedRecordsMessage(file.toStdString(), doc_->LastImportSkipped());
    return text;
}

// Only neighbours in the kGnssSystems order are grouped: if GPS and Galileo share a day and
// GLONASS has a later one, the text reads "GPS, Galileo of day one; GLONASS of day two". A system
// with no newest time gets an empty date.
QString CZeltApp::ReplacedSystemsText() const
{
    // Systems whose newest data share a date are named together: "GPS, Galileo of 2023-01-01".
    QStringList groups;
    QString names;
    QString previousDate;
    // Flushes the names gathered so far as one group; previousDate is overwritten right after each
    // call.
    const auto close = [&] {
        if (!names.isEmpty())
            groups << Translated(kSystemsOfDate).arg(names, previousDate);
        names.clear();
    };
    const PredictionEngine& engine = doc_->Engine();
    for (const GnssSystem system : kGnssSystems) {
        if (!doc_->LastImportSystems()[static_cast<std::size_t>(system)])
            continue;
        const std::optional<GpsTime> newest = engine.DataOfSystem(system).newest;
        QString date;
        if (newest) {
            const CalendarDate day = DayNumberToDate(SplitTime(*newest).dayNumber);
            date = QString::asprintf("%04d-%02d-%02d", day.year, day.month, day.day);
        }
        if (date != previousDate)
            close();
        previousDate = date;
        names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromUtf8(SystemName(system));
    }
    close();
    return Translated(kReplaced).arg(groups.join(QStringLiteral("; ")));
}

// Serves requests from a later start: the window is shown and raised even when the path is empty,
// which only brings it to the front.
void CZeltApp::OpenWhenIdle(const std::string& path, std::optional<ImportType> type)
{
    // Only the minimised bit is cleared, so a maximised window stays maximised.
    frame_->setWindowState((frame_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    frame_->raise();
    frame_->activateWindow();
    if (path.empty())
        return;
    pendingFiles_.emplace_back(path, type);
    OpenPendingFiles();
}

void CZeltApp::OpenPendingFiles()
{
    // The timer is created once and is single-shot; each timeout re-enters this method and resumes
    // the queue.
    if (!pendingTimer_) {
        pendingTimer_ = std::make_unique<QTimer>();
        pendingTimer_->setSingleShot(true);
        QObject::connect(pendingTimer_.get(), &QTimer::timeout, [this] { OpenPendingFiles(); });
    }
    // A dialog edits a copy of the document, and an import owns the window: neither is disturbed.
    while (!pendingFiles_.empty()) {
        // While blocked, the queue is kept in order and checked again every kPendingRetryMs.
        if (importing_ || QApplication::activeModalWidget()) {
            pendingTimer_->start(kPendingRetryMs);
            return;
        }
        // Copied before pop_front, which destroys the front element.
        const auto [path, type] = pendingFiles_.front();
        pendingFiles_.pop_front();
        // A type from the command line forces the import; otherwise it is guessed, which also
        // updates importType.
        if (type)
            OpenDocumentFile(path, *type);
        else
            OpenDocumentFile(path);
    }
}

// The index comes from the recent-file menu; one outside the list is ignored.
void CZeltApp::OnOpenRecentFile(int index)
{
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= recentFiles_.size())
        return;
    // An entry that no longer imports leaves the list.
    if (!OpenDocumentFile(recentFiles_[slot]))
        RemoveFromRecentFileList(slot);
}

void CZeltApp::LoadRecentFileList()
{
    recentFiles_.clear();
    for (int i = 0; i < kRecentFileCount; ++i) {
        const std::string key = QString::fromLatin1(kRecentFileKey).arg(i + 1).toStdString();
        const std::string path = services_.profile.GetString(kRecentFileSection, key, "");
        // Empty slots are skipped, so gaps in the profile close up in the list.
        if (!path.empty())
            recentFiles_.push_back(path);
    }
    frame_->UpdateRecentFileMenu(recentFiles_);
}

void CZeltApp::AddToRecentFileList(const std::string& path)
{
    // Stored as an absolute path; an entry already in the list moves to the front, and the list is
    // cut to kRecentFileCount.
    const std::string absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    std::erase(recentFiles_, absolute);
    recentFiles_.insert(recentFiles_.begin(), absolute);
    if (recentFiles_.size() > static_cast<std::size_t>(kRecentFileCount))
        recentFiles_.resize(kRecentFileCount);
    WriteRecentFileList();
}

void CZeltApp::RemoveFromRecentFileList(std::size_t index)
{
    if (index >= recentFiles_.size())
        return;
    recentFiles_.erase(recentFiles_.begin() + static_cast<std::ptrdiff_t>(index));
    WriteRecentFileList();
}

void CZeltApp::WriteRecentFileList()
{
    for (int i = 0; i < kRecentFileCount; ++i) {
        const std::string key = QString::fromLatin1(kRecentFileKey).arg(i + 1).toStdString();
        const auto index = static_cast<std::size_t>(i);
        services_.profile.WriteString(kRecentFileSection, key,
                                      index < recentFiles_.size() ? recentFiles_[index] : "");
    }
    frame_->UpdateRecentFileMenu(recentFiles_);
}

void CZeltApp::OnFilePrintSetup()
{
    // The dialog edits the one shared printer, so its settings hold for later printing.
    QPageSetupDialog dialog(&Printer(), frame_.get());
    dialog.exec();
}

void CZeltApp::OnHelpGuide()
{
    // The guide in the language of the texts where there is one.
    if (!guide_)
        guide_ = std::make_unique<GuideWindow>(ResourceInLanguage(QString::fromLatin1(kGuideResource)));
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

void CZeltApp::OnGetAlmanacs()
{
    // EditAlmanacAddress fills address; a download choice starts an update at once, an open-page
    // choice opens address in the browser, and any other choice does nothing.
    std::string address;
    const AlmanacPageChoice choice =
        EditAlmanacAddress(services_.profile, services_.ui, frame_.get(), address);
    if (choice == AlmanacPageChoice::kDownload)
        OnUpdateOrbits(true);
    if (choice != AlmanacPageChoice::kOpenPage)
        return;
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(address))))
        services_.ui.StopMessage(Translated(kNoBrowser).arg(QString::fromStdString(address)).toStdString());
}

void CZeltApp::OnUpdateOrbits(bool start)
{
    UpdateOrbitsDialog dialog(*doc_, downloadSettings, frame_.get());
    if (start)
        QTimer::singleShot(0, &dialog, &UpdateOrbitsDialog::StartDownload);
    dialog.exec();
}

void CZeltApp::OnOrbitSources()
{
    EditOrbitSources(services_.profile, services_.ui, frame_.get());
}

void CZeltApp::OnAppAbout()
{
    ShowAbout(frame_.get());
}
