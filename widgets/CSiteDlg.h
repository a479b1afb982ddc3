#pragma once

#include "document/SiteFile.h"
#include "engine/CObstructionArray.h"
#include "terrain/SiteTerrain.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class CFieldWnd;
class CWorldCtrl;
class CZeltDoc;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Ui;

// The Prediction Site dialog: the site's name and position, typed in fields or picked on the world
// map, its curtain edited in the Site Curtain dialog, and site files loaded and saved in the data
// folder's pos/ folder. The caller fills the members before exec() and reads them after OK.
class CSiteDlg : public QDialog
{
    Q_OBJECT

  public:
    enum class FileAction { Load, Save };
    // Asks for a site file: the title, the path proposed, whether it is opened or saved. An empty
    // answer cancels.
    using FileChooser =
        std::function<QString(const QString& title, const QString& proposed, FileAction action)>;

    CSiteDlg(Ui& ui, std::string dataFolder, QWidget* parent = nullptr);

    std::string name;
    double latitude = 0;  // radians, north positive
    double longitude = 0; // radians, east positive
    double altitude = 0;  // metres
    CObstructionArray curtain;
    // Whether the prediction applies the curtain; the Site Curtain dialog may offer to switch it on.
    bool useCurtain = false;
    // The elevation tiles whose ground hides satellites, edited in the Terrain dialog.
    TerrainChoice terrain;

    // The file dialog by default; tests answer in its place.
    FileChooser chooseFile;

    SiteRecord Record() const;
    void SetRecord(const SiteRecord& site);

    CWorldCtrl& Map() const { return *map_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildControls();
    void LoadControls();
    void SaveControls();
    // Puts the site marker where the members say.
    void UpdateMap();
    void OnPositionTyped(int code);
    void OnMapPicked();
    void OnLocalObstructions();
    void OnTerrain();
    void OnLoad();
    void OnSave();
    void Relayout();
    QString ChooseWithFileDialog(const QString& title, const QString& proposed, FileAction action);

    Ui& ui_;
    std::string dataFolder_;
    QWidget* panel_;
    QLineEdit* nameEdit_;
    CFieldWnd* latitudeWnd_;
    CFieldWnd* longitudeWnd_;
    CFieldWnd* altitudeWnd_;
    QLabel* terrainSummary_;
    QFrame* separator_;
    CWorldCtrl* map_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    bool initialised_ = false;
};

// The document's Site command: the dialog on a copy of the document's site; on OK the document
// takes what changed, the terrain after the site, and says why when the terrain cannot be used. True
// when the user pressed OK.
bool EditSite(CZeltDoc& doc, QWidget* parent);
