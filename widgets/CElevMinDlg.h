#pragma once

#include <QDialog>

class CElevationDialWnd;
class CFieldWnd;
class CZeltDoc;
class Ui;

// The Elevation Min. dialog: the elevation mask in degrees, typed in an elevation field that clamps
// it to 0..89.9, with a dial that follows every accepted keystroke.
class CElevMinDlg : public QDialog
{
    Q_OBJECT

  public:
    // Beeps of the field go to `ui`, which must outlive the dialog.
    explicit CElevMinDlg(Ui& ui, QWidget* parent = nullptr);

    double elevation = 0; // degrees; set before the dialog is shown, read after OK

    CFieldWnd* FieldWnd() const { return field_; }
    CElevationDialWnd* Dial() const { return dial_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OnInitDialog();
    void OnFieldNotified(int code);

    CFieldWnd* field_ = nullptr;
    CElevationDialWnd* dial_ = nullptr;
    bool initialised_ = false;
};

// Edits the document's elevation mask; true when the user confirmed the dialog.
bool EditElevMin(CZeltDoc& doc, QWidget* parent);
