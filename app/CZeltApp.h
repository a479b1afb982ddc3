#pragma once

#include "almanac/AlmanacImport.h"
#include "document/CZeltDoc.h"
#include "platform/DownloadSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CMainFrame;
class GuideWindow;
class QPrinter;
class QTimer;

// What the desktop program runs on: the settings, the user interface services, the locale, the
// clock and the data folder.
struct AppServices {
    Profile& profile;
    Ui& ui;
    const LocaleTexts& locale;
    const Clock& clock;
    std::string dataFolder;
};

// The File Open dialog's filters: "All orbit and almanac files" (every pattern of the formats), one
// filter per format in their order, then "All Files".
QStringList OpenFileFilters();
// The import type of a file chosen with `chosenFilter` (the filter's text, or its name alone): the
// filter's own format unless the file's content shows beyond doubt that it is another; for the other
// filters the type guessed from the file, `current` when it cannot be read.
ImportType ImportTypeForFilter(const QString& chosenFilter, const std::string& path, ImportType current);
// The status bar's text for a file of `type` that held no usable almanac.
QString NothingImportedText(const std::string& path, ImportType type);

// The desktop program: the one document, the main window and the commands that belong to neither:
// importing an almanac file, the recent files, print setup, the user's guide, Get Almanacs and About.
class CZeltApp
{
  public:
    explicit CZeltApp(const AppServices& services);
    ~CZeltApp();
    CZeltApp(const CZeltApp&) = delete;
    CZeltApp& operator=(const CZeltApp&) = delete;

    // Makes the document and the main window with one view and shows it; then imports `file`
    // when one is given. False when the document cannot start.
    bool InitInstance(const std::string& file);

    CZeltDoc& Doc() { return *doc_; }
    CMainFrame& MainFrame() { return *frame_; }
    // The printer settings shared by every print; landscape until the user changes them.
    QPrinter& Printer();

    void OnFileOpen();
    // Imports `path` with its type guessed from the content (recent files, the command line, dropped
    // files).
    bool OpenDocumentFile(const std::string& path);
    // Imports `path` as `type` behind the progress dialog. A file that cannot be opened shows why; a
    // file without an almanac changes nothing and says so in the status bar.
    bool OpenDocumentFile(const std::string& path, ImportType type);
    bool IsImporting() const { return importing_; }
    // A file handed over by a later start of the program: brings the window to the front and imports
    // `path` (as `type` when given) once no dialog is open and no import runs. An empty path only
    // brings the window to the front.
    void OpenWhenIdle(const std::string& path, std::optional<ImportType> type);

    void OnOpenRecentFile(int index);
    const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
    void OnFilePrintSetup();
    void OnHelpGuide();
    void OnGetAlmanacs();
    // File > Update Orbits: the dialog, downloading at once when `start` (Get Almanacs' Download).
    void OnUpdateOrbits(bool start = false);
    void OnOrbitSources();
    void OnAppAbout();

    ImportType importType = ImportType::Zorvane;
    DownloadSettings downloadSettings; // the limits of Update Orbits' downloads

  private:
    void LoadRecentFileList();
    void AddToRecentFileList(const std::string& path);
    void RemoveFromRecentFileList(std::size_t index);
    void WriteRecentFileList();
    void OpenPendingFiles();
    // Notes that the last import's systems now come from `path` and sets the title by it.
    void TakeImportedSystems(const std::string& path);
    // What the status bar adds after an import: the systems replaced and the date of their newest data.
    QString ReplacedSystemsText() const;
    // What the status bar says after an import of notices: how many were read and new, and the
    // outages in use.
    QString NoticesImportedText(const QString& file) const;

    AppServices services_;
    std::unique_ptr<CZeltDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<GuideWindow> guide_;
    std::vector<std::string> recentFiles_;
    // The file each system's data were imported from in this run; empty for data found stored.
    std::array<std::string, kGnssSystemCount> dataFiles_;
    bool importing_ = false;
    std::deque<std::pair<std::string, std::optional<ImportType>>> pendingFiles_;
    std::unique_ptr<QTimer> pendingTimer_;
};
