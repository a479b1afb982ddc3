#pragma once

#include "document/CZeltDoc.h"
#include "document/LocaleTexts.h"
#include "widgets/CFieldWnd.h"
#include "widgets/CGpsDateCtrl.h"

#include <QDialog>

// The Prediction Epoch dialog: a date and a From and a To time of day, giving a local start and a
// duration of up to 24 hours (a To time at or before the From time runs past midnight).
class CEpochDlg : public QDialog
{
    Q_OBJECT

  public:
    // `start` is a local GpsTime, `duration` in seconds.
    CEpochDlg(double start, double duration, const LocaleTexts& locale, QWidget* parent = nullptr);

    double Start() const { return start_; }
    double Duration() const { return duration_; }

    void accept() override;

  private:
    void SaveControls();
    void LoadControls();

    double start_;
    double duration_;
    double from_; // seconds since midnight
    double to_;
    CGpsDateCtrl* calendar_;
    CFieldWnd* fromField_;
    CFieldWnd* toField_;
};

// Edits the document's epoch in local time; on OK the document takes it. True when OK was pressed.
bool EditEpoch(CZeltDoc& doc, QWidget* parent);
