#pragma once

#include "platform/DownloadSettings.h"
#include "platform/OrbitUpdate.h"

#include <QDialog>

#include <array>
#include <vector>

class CZeltDoc;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// File > Update Orbits: the systems to update and the Sources button; Download fetches the sources of
// those systems with the progress of the file and its bytes, and Cancel stops it with nothing
// imported. The outcome of every source stays in the dialog, a failure with its name, address and
// reason. The window behind keeps painting: the downloads run from the event loop.
class UpdateOrbitsDialog : public QDialog
{
    Q_OBJECT

  public:
    UpdateOrbitsDialog(CZeltDoc& doc, const DownloadSettings& settings, QWidget* parent = nullptr);

    // Downloads the sources of the checked systems, as the Download button does.
    void StartDownload();
    bool Running() const { return update_.Running(); }
    // The sources of the last download that gave no data.
    int FailedCount() const { return failed_; }

    QCheckBox* SystemBox(GnssSystem system) const { return systemBoxes_[static_cast<std::size_t>(system)]; }
    QPushButton* DownloadButton() const { return download_; }
    QPushButton* CloseButton() const { return close_; }
    QProgressBar* ProgressBar() const { return progress_; }
    QLabel* FileLabel() const { return fileLabel_; }
    QLabel* ResultsLabel() const { return results_; }

    // Escape and Close: while downloading they cancel the download and the dialog stays.
    void reject() override;

  private:
    void OnSources();
    void ShowSystems();
    void OnProgress(const UpdateProgress& progress);
    void OnDone(const std::vector<SourceOutcome>& outcomes, bool cancelled);
    void SetRunning(bool running);

    CZeltDoc& doc_;
    OrbitUpdate update_;
    std::array<QCheckBox*, kGnssSystemCount> systemBoxes_{};
    QPushButton* download_ = nullptr;
    QPushButton* sources_ = nullptr;
    QPushButton* close_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* results_ = nullptr;
    int failed_ = 0;
};
