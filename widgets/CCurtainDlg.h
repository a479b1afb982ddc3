#pragma once

#include "engine/CObstructionArray.h"

#include <QDialog>

class CCurtainCtrl;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class Ui;

// The Site Curtain dialog: the curtain editor, the read-outs of the direction under the mouse and
// the curtain's lower limit ("Elev Min"). The caller copies the curtain into `curtain` before
// exec() and takes it out after OK; Cancel leaves it as it was.
class CCurtainDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CCurtainDlg(Ui& ui, QWidget* parent = nullptr);

    CObstructionArray curtain;

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    Ui& ui_;
    CCurtainCtrl* map_ = nullptr;
};
