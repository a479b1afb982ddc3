#pragma once

#include "document/CZeltDoc.h"
#include "document/Clock.h"
#include "widgets/CClockWnd.h"
#include "widgets/CFieldWnd.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTimer>

// The Time Zone dialog: local time minus UTC, picked from a list of zones or typed as HH:MM:SS
// east or west of UTC, with the local and UTC clocks running while the dialog is shown.
class CTimeZoneDlg : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kZoneCount = 30;
    static constexpr int kCustomWestZone = 0;
    static constexpr int kGreenwichZone = 13;
    static constexpr int kCustomEastZone = 29;
    static constexpr int kRefreshMs = 200;

    // `offset` in seconds; the clocks read `clock` (local wall-clock time).
    CTimeZoneDlg(double offset, const Clock& clock, QWidget* parent = nullptr);

    double Offset() const { return offset_; }
    int Zone() const { return zone_; }
    double Custom() const { return custom_; }
    bool Refreshing() const { return timer_->isActive(); }

    void accept() override;

    // The clocks and the read-only fields show the clock service's time now.
    void Refresh();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void LoadControls();
    void SaveControls();
    void ShowCustomField();

    const Clock& clock_;
    double offset_;
    int zone_ = -1;
    double custom_ = 0; // seconds, the HH:MM:SS field
    QComboBox* zoneCombo_;
    QLabel* customLabel_;
    CFieldWnd* customField_;
    CClockWnd* localClock_;
    CClockWnd* utcClock_;
    CFieldWnd* localField_;
    CFieldWnd* utcField_;
    QTimer* timer_;
};

// The text of zone `entry` of the list; an empty text outside 0..29.
const char* TimeZoneText(int entry);

// Edits the document's time zone; on OK the document takes it. True when OK was pressed.
bool EditTimeZone(CZeltDoc& doc, QWidget* parent);
