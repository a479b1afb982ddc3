#pragma once

#include "terrain/SiteTerrain.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;

// The site's terrain: the elevation tiles whose ground hides the satellites behind it, the antenna's
// height above that ground and how far the ground counts. No tiles, no terrain.
class TerrainDialog : public QDialog
{
    Q_OBJECT

  public:
    // Asks for tiles to add; an empty answer adds none.
    using TileChooser = std::function<QStringList()>;

    explicit TerrainDialog(const TerrainChoice& choice, QWidget* parent = nullptr);

    TerrainChoice Choice() const;

    // The file dialog by default; tests answer in its place.
    TileChooser chooseTiles;

  private:
    void OnAdd();
    void OnRemove();
    void UpdateButtons();

    QListWidget* tiles_;
    QPushButton* remove_;
    QDoubleSpinBox* antennaHeight_;
    QDoubleSpinBox* radius_;
};

// The line of the Site dialog that says what terrain is in use.
QString TerrainSummary(const TerrainChoice& choice);
