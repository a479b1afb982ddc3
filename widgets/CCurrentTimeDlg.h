#pragma once

#include "document/CZeltDoc.h"
#include "document/LocaleTexts.h"
#include "engine/Ui.h"
#include "widgets/CClockWnd.h"
#include "widgets/CFieldWnd.h"
#include "widgets/CGpsDateCtrl.h"

#include <QDialog>

// The Current Time dialog: a date and a time of day inside the epoch. OK refuses a time outside
// first..last with a message and keeps the dialog open with the focus on the time field.
class CCurrentTimeDlg : public QDialog
{
    Q_OBJECT

  public:
    // All three are local GpsTimes; first and last are the epoch's start and end.
    CCurrentTimeDlg(double current, double first, double last, const LocaleTexts& locale, Ui& ui,
                    QWidget* parent = nullptr);

    double Current() const { return current_; }

    void accept() override;

  private:
    void SaveControls();
    void LoadControls();
    // "date - time" of a local GpsTime in the locale's long date and time of day.
    std::pair<std::string, std::string> DateAndTime(double t) const;

    const LocaleTexts& locale_;
    Ui& ui_;
    double current_;
    double first_;
    double last_;
    double time_; // seconds since midnight
    CGpsDateCtrl* calendar_;
    CFieldWnd* timeField_;
};

// Edits the document's current time in local time, inside the epoch; on OK the document takes it.
// True when OK was pressed.
bool EditCurrentTime(CZeltDoc& doc, QWidget* parent);
