#pragma once

#include <QDialog>

#include <string>

class Profile;
class QLineEdit;
class Ui;

// The Get Almanacs dialog: the address of the almanac download page. An empty address is refused
// and the dialog stays open.
class CGetAlmanacsDlg : public QDialog
{
    Q_OBJECT

  public:
    // The refusal goes to `ui`, which must outlive the dialog.
    explicit CGetAlmanacsDlg(Ui& ui, QWidget* parent = nullptr);

    std::string address; // set before the dialog is shown, read after OK

    QLineEdit* AddressEdit() const { return edit_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OnInitDialog();

    Ui& ui_;
    QLineEdit* edit_ = nullptr;
    bool initialised_ = false;
};

// Edits the almanac page address kept in the profile; on OK writes it back, puts it into `address`
// and returns true, so that the caller opens it. On Cancel nothing changes.
bool EditAlmanacAddress(Profile& profile, Ui& ui, QWidget* parent, std::string& address);
