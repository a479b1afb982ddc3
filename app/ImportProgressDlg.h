#pragma once

#include "almanac/ImportProgress.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>
#include <string>

class QLabel;
class QProgressBar;

// The modeless "Import in Progress" dialog: the file being read, a bar, the kilobytes read, the
// almanacs found and an Abort button. It appears with the import's first report, so a file that
// cannot be opened, or one read in a single piece, shows no dialog. Its owner stays disabled while
// it is up, so Abort is the only input the program takes during an import.
class CImportProgressDlg : public QDialog, public ImportProgress
{
    Q_OBJECT

  public:
    explicit CImportProgressDlg(QWidget* owner);
    ~CImportProgressDlg() override;

    // Shows the dialog and disables the owner; later calls do nothing.
    void Create();
    // Hides the dialog and enables the owner again if this dialog disabled it.
    void DestroyWindow();

    void SetRange(std::uint64_t totalBytes) override;
    void SetPos(std::uint64_t currentBytes) override;
    void SetTitleText(const std::string& text) override;
    void SetCountText(const std::string& text) override;
    bool CheckAbort() override;

  public Q_SLOTS:
    // The dialog has no OK: Enter on it changes nothing.
    void accept() override;
    // Abort, Escape and closing the window ask the import to stop; the dialog stays up until the
    // import has kept what it found.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void PumpEvents();
    void ShowPosition();

    QPointer<QWidget> owner_;
    bool disabledOwner_ = false;
    bool created_ = false;
    bool abort_ = false;
    std::uint64_t total_ = kDefaultTotal;
    std::uint64_t current_ = 0;
    std::string titleText_;
    QElapsedTimer sincePump_;
    int reportsSinceClock_ = 0;

    QLabel* importLine_;
    QProgressBar* bar_;
    QLabel* kilobyteLine_;
    QLabel* countLine_;

    static constexpr std::uint64_t kDefaultTotal = 100;
};
