#pragma once

#include "document/OrbitSource.h"

#include <QDialog>

#include <vector>

class Profile;
class QTableWidget;
class Ui;

// The sources of Update Orbits: one row each with its name, address (the date of a daily file as
// {YYYY}, {YY}, {MM}, {DD}, {DDD}), systems as letters and the earlier days tried; Add, Remove and
// Defaults. OK refuses a row that is not complete, says why and selects it.
class SourcesDialog : public QDialog
{
    Q_OBJECT

  public:
    // The refusals go to `ui`, which must outlive the dialog.
    SourcesDialog(const std::vector<OrbitSource>& sources, Ui& ui, QWidget* parent = nullptr);

    std::vector<OrbitSource> sources; // read after OK

    QTableWidget* Table() const { return table_; }
    void accept() override;

  private:
    void Fill(const std::vector<OrbitSource>& rows);
    void AddRow(const OrbitSource& source);

    Ui& ui_;
    QTableWidget* table_ = nullptr;
};

// Edits the sources kept in `profile`; true after OK, when they are written back.
bool EditOrbitSources(Profile& profile, Ui& ui, QWidget* parent);
