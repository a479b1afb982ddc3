#pragma once

#include "engine/PredictionEngine.h"

#include <QDialog>

#include <array>

class CZeltDoc;
class QCheckBox;
class QLabel;
class Ui;

// The Systems dialog: which satellite systems the prediction shows. One check box per system, with
// the number of its satellites that have orbit data and the age of that data at the epoch start; a
// system without data cannot be checked. OK is refused while no system with data is checked.
class SystemsDialog : public QDialog
{
    Q_OBJECT

  public:
    // The refusal goes to `ui`, which must outlive the dialog.
    explicit SystemsDialog(Ui& ui, QWidget* parent = nullptr);

    // Set before the dialog is shown; `systems` holds the choice after OK. A system without data
    // keeps its value.
    SystemSelection systems = kAllSystems;
    std::array<SystemData, kGnssSystemCount> data{};
    GpsTime epochStart = 0; // UTC

    QCheckBox* CheckBox(GnssSystem system) const { return rows_[Slot(system)].check; }
    QLabel* CountLabel(GnssSystem system) const { return rows_[Slot(system)].count; }
    QLabel* AgeLabel(GnssSystem system) const { return rows_[Slot(system)].age; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Row {
        QCheckBox* check = nullptr;
        QLabel* count = nullptr;
        QLabel* age = nullptr;
    };

    static std::size_t Slot(GnssSystem system) { return static_cast<std::size_t>(system); }
    // The first check box that can be checked.
    QCheckBox* FirstChoice() const;
    void OnInitDialog();

    Ui& ui_;
    std::array<Row, kGnssSystemCount> rows_{};
    bool initialised_ = false;
};

// The systems that have data, from what the data hold.
SystemSelection SystemsWithData(const std::array<SystemData, kGnssSystemCount>& data);
// Whether `systems` shows at least one of the systems that have data: the least a choice must do.
bool ShowsSystemWithData(const SystemSelection& systems, const SystemSelection& withData);
// The age of data at an instant, compact: "3 d 4 h", "12 d", "5 h", "< 1 h"; a minus sign when the
// data are newer than the instant.
QString DataAgeText(double seconds);

// Edits the systems the document shows; true when the user confirmed the dialog.
bool EditSystems(CZeltDoc& doc, QWidget* parent);
