#pragma once

#include "planning/WindowCriteria.h"
#include "planning/WindowFinder.h"

#include <QDialog>

#include <array>
#include <memory>

class CFieldWnd;
class CZeltDoc;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The Find Windows dialog: the criteria of a window search, a scan over the coming days that runs in
// short slices between events (so that Cancel answers at once), and the list of the windows found.
// Double-clicking a window makes it the prediction's epoch through the document.
class FindWindowsDialog : public QDialog
{
    Q_OBJECT

  public:
    // The scan starts at the document's epoch start as it is now; `criteria` fill the fields.
    FindWindowsDialog(CZeltDoc& doc, const WindowCriteria& criteria, QWidget* parent = nullptr);
    ~FindWindowsDialog() override;

    // The criteria as the fields show them.
    WindowCriteria Criteria() const;
    // The criteria of the latest Find.
    const WindowCriteria& LastSearched() const { return lastSearched_; }
    bool Searched() const { return searched_; }
    bool Scanning() const;
    const std::vector<ObservationWindow>& Windows() const { return windows_; }

    // The minimum of `system`'s satellites; none for a system not shown.
    CFieldWnd* SystemField(GnssSystem system) const
    {
        return minPerSystem_[static_cast<std::size_t>(system)];
    }

    void reject() override;

  private:
    void LoadCriteria(const WindowCriteria& criteria);
    QWidget* MakeSystemFields(QWidget* parent);
    void OnFind();
    void OnSlice();
    void OnCancel();
    void FinishScan(bool cancelled);
    void FillList();
    void OnWindowActivated(QTreeWidgetItem* item);
    // Says whether the days to search run past the broadcast orbits, before the search.
    void ShowDataEnd();

    CZeltDoc& doc_;
    GpsTime scanStart_; // UTC
    CFieldWnd* days_;
    CFieldWnd* minSats_;
    CFieldWnd* maxDop_;
    CFieldWnd* minMinutes_;
    CFieldWnd* step_;
    std::array<CFieldWnd*, kGnssSystemCount> minPerSystem_{};
    WindowCriteria loaded_; // the criteria the fields were filled from
    QPushButton* find_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QTreeWidget* list_;
    QLabel* status_;
    QLabel* dataEnd_;
    QTimer* slices_;
    std::unique_ptr<WindowFinder> finder_;
    std::vector<ObservationWindow> windows_;
    WindowCriteria lastSearched_;
    bool searched_ = false;
};

// Opens the dialog with the criteria kept in the settings and keeps those of its last Find there.
void FindWindows(CZeltDoc& doc, QWidget* parent);
