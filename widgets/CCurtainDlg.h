#pragma once

#include "engine/CObstructionArray.h"

#include <QDialog>

#include <string>
#include <vector>

class CCurtainCtrl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Ui;

// The Site Curtain dialog: the curtain editor, the read-outs of the direction under the mouse and
// the curtain's lower limit ("Elev Min", degrees), and the import and export of the curtain as a
// horizon file, with Undo and Redo buttons for the editor. The caller copies the curtain into
// `curtain` and whether the prediction uses it into `useCurtain` before exec() and takes both out
// after OK, lower limit included; Cancel leaves them as they were.
class CCurtainDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CCurtainDlg(Ui& ui, QWidget* parent = nullptr);

    CObstructionArray curtain;
    bool useCurtain = false;
    // The file Export proposes (the site's folder and name); empty proposes nothing.
    QString exportProposal;

    // Checks the lower limit (a stop message and the dialog stays open when it is not a number
    // from 0 to 89.9), then takes the edited curtain into `curtain`. When the user drew polygons
    // that the prediction would ignore, offers to switch `useCurtain` on.
    void accept() override;

    // Replaces the editor's polygons by the horizon of the file, keeping the lower limit, as one
    // step that Undo takes back; polygons already drawn are replaced only when the user agrees. A
    // file that cannot be used gives a stop message naming the line and changes nothing.
    bool ImportHorizon(const std::string& path);
    // Writes the editor's curtain as a horizon file; a stop message when it cannot be written.
    bool ExportHorizon(const std::string& path);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Hands the curtain to the editor and its lower limit to the edit, on the first show.
    void LoadControls();
    bool AskReplace(std::size_t drawn, const std::string& path);
    bool AskUseCurtain();
    void OnElevTextChanged(const QString& text);
    void OnPointerMoved(long azimuthTenths, long elevationTenths);
    void OnImport();
    void OnExport();
    void Relayout();

    Ui& ui_;
    CCurtainCtrl* map_;
    QFrame* separator_;
    QLabel* azValue_;
    QLabel* evValue_;
    QLineEdit* elevEdit_;
    QPushButton* undoButton_;
    QPushButton* redoButton_;
    QPushButton* importButton_;
    QPushButton* exportButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    std::vector<QWidget*> readouts_; // the row kept centred on the OK button
    int margin_;
    bool loaded_ = false;
};
