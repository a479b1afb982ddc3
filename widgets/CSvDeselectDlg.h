#pragma once

#include "engine/SvSet.h"

#include <QDialog>

#include <vector>

class CSelSvCtrl;
class CZeltDoc;
class PredictionEngine;
class QLayout;
class QPushButton;

// The SVs Deselection dialog: which satellites the prediction ignores, picked in one satellite grid
// per system shown, each with its All and None. Only the deselection is edited, and only that of the
// systems shown; the available set is shown as it is.
class CSvDeselectDlg : public QDialog
{
    Q_OBJECT

  public:
    // GPS alone gives the one grid of old, under the title "Deselected SVs".
    explicit CSvDeselectDlg(const std::vector<GnssSystem>& systems = {GnssSystem::Gps},
                            QWidget* parent = nullptr);

    // Set before the dialog is shown; `deselected` holds the grids' choice after OK.
    SvSet available;
    SvSet deselected;

    // The grid and buttons of a system shown; null for a system that is not.
    CSelSvCtrl* Grid(GnssSystem system = GnssSystem::Gps) const;
    // "Use all" takes every satellite of the system back, "Use none" deselects every one.
    QPushButton* UseAllButton(GnssSystem system = GnssSystem::Gps) const;
    QPushButton* UseNoneButton(GnssSystem system = GnssSystem::Gps) const;
    // The same for every system shown; null with GPS alone.
    QPushButton* UseAllOverall() const { return useAllOverall_; }
    QPushButton* UseNoneOverall() const { return useNoneOverall_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct SystemGrid {
        GnssSystem system;
        CSelSvCtrl* grid;
        QPushButton* useAll;
        QPushButton* useNone;
    };

    const SystemGrid* Find(GnssSystem system) const;
    // The groups of several systems, in columns.
    QLayout* NewColumns(const std::vector<GnssSystem>& systems);
    QWidget* NewGroup(GnssSystem system, const QString& title, bool mnemonics);
    void OnInitDialog();

    std::vector<SystemGrid> grids_;
    QPushButton* useAllOverall_ = nullptr;
    QPushButton* useNoneOverall_ = nullptr;
    bool initialised_ = false;
};

// The systems whose grids the dialog shows: those shown by the prediction that have orbit data, or
// GPS when there are none.
std::vector<GnssSystem> DeselectableSystems(const PredictionEngine& engine);

// Edits the document's deselected satellites; true when the user confirmed the dialog.
bool EditSvs(CZeltDoc& doc, QWidget* parent);
