#pragma once

#include <QDialog>

#include <string>

class Profile;
class QLineEdit;
class QPushButton;
class Ui;

// The Get Almanacs dialog: the address of the almanac download page. An empty address is refused
// and the dialog stays open. Download closes it asking for Update Orbits instead.
class CGetAlmanacsDlg : public QDialog
{
    Q_OBJECT

  public:
    // The refusal goes to `ui`, which must outlive the dialog.
    explicit CGetAlmanacsDlg(Ui& ui, QWidget* parent = nullptr);

    std::string address; // set before the dialog is shown, read after OK
    bool downloadChosen = false;

    QLineEdit* AddressEdit() const { return edit_; }
    QPushButton* DownloadButton() const { return download_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OnInitDialog();

    Ui& ui_;
    QLineEdit* edit_ = nullptr;
    QPushButton* download_ = nullptr;
    bool initialised_ = false;
};

enum class AlmanacPageChoice { kCancelled, kOpenPage, kDownload };

// Edits the almanac page address kept in the profile; on OK writes it back, puts it into `address`
// and returns kOpenPage, so that the caller opens it. Download returns kDownload and Cancel
// kCancelled, and neither changes the address.
AlmanacPageChoice EditAlmanacAddress(Profile& profile, Ui& ui, QWidget* parent, std::string& address);
