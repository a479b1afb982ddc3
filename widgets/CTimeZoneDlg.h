#pragma once

#include "document/CZeltDoc.h"
#include "widgets/CClockWnd.h"
#include "widgets/CFieldWnd.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeZone>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>

// The UTC date and time now, as the dialog's clocks read it.
using UtcClock = std::function<QDateTime()>;

// The Time Zone dialog: one of the system's named zones, with its daylight saving, found by a search
// over the list; or a fixed offset of local time from UTC, picked from a list of zones or typed as
// HH:MM:SS east or west of UTC. The local and UTC clocks run while the dialog is shown.
class CTimeZoneDlg : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kZoneCount = 30;
    static constexpr int kCustomWestZone = 0;
    static constexpr int kGreenwichZone = 13;
    static constexpr int kCustomEastZone = 29;
    static constexpr int kRefreshMs = 200;
    // The columns of the named zones' list.
    static constexpr int kZoneIdColumn = 0;
    static constexpr int kZoneNowColumn = 1;

    // `offset` in seconds; `zoneId` a named zone's IANA id, empty for the fixed offset.
    CTimeZoneDlg(double offset, const std::string& zoneId, UtcClock utcNow = QDateTime::currentDateTimeUtc,
                 QWidget* parent = nullptr);

    double Offset() const { return offset_; }
    // The named zone chosen; empty when the fixed offset is.
    const std::string& ZoneId() const { return zoneId_; }
    int Zone() const { return zone_; }
    bool Refreshing() const { return timer_->isActive(); }

    void accept() override;

    // The clocks and the read-only fields show UTC now and the local time of the choice.
    void Refresh();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* MakeFixedSection();
    QWidget* MakeNamedSection();
    void FillNamedZones();
    // Shows the named zones whose id or offset holds `text`.
    void FilterNamedZones(const QString& text);
    void SelectNamedZone(const std::string& id);
    void LoadControls();
    void SaveControls();
    void ShowCustomField();
    void ChooseNamed(bool named);

    UtcClock utcNow_;
    double offset_;
    std::string zoneId_;
    QTimeZone namedZone_; // the zone of zoneId_, kept for the clocks
    int zone_ = -1;
    double custom_ = 0; // seconds, the HH:MM:SS field
    QRadioButton* fixedChoice_;
    QRadioButton* namedChoice_;
    QComboBox* zoneCombo_;
    QLabel* customLabel_;
    CFieldWnd* customField_;
    QLineEdit* zoneFilter_;
    QTreeWidget* namedZones_;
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
