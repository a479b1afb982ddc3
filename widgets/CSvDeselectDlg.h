#pragma once

#include "engine/SvSet.h"

#include <QDialog>

class CSelSvCtrl;
class CZeltDoc;
class QPushButton;

// The SVs Deselection dialog: which satellites the prediction ignores, picked in the satellite grid.
// Only the deselection is edited; the available set is shown as it is.
class CSvDeselectDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CSvDeselectDlg(QWidget* parent = nullptr);

    // Set before the dialog is shown; `deselected` holds the grid's choice after OK.
    SvSet available;
    SvSet deselected;

    CSelSvCtrl* Grid() const { return grid_; }
    QPushButton* AllButton() const { return all_; }
    QPushButton* NoneButton() const { return none_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OnInitDialog();

    CSelSvCtrl* grid_ = nullptr;
    QPushButton* all_ = nullptr;
    QPushButton* none_ = nullptr;
    bool initialised_ = false;
};

// Edits the document's deselected satellites; true when the user confirmed the dialog.
bool EditSvs(CZeltDoc& doc, QWidget* parent);
