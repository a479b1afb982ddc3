/*
 * Edits a TerrainChoice: a list of elevation tile paths with Add and Remove, plus spin boxes for
 * the antenna height and the ground radius. The constructor fills the controls from the given
 * choice, and Choice reads them back into a new one. Adding goes through the replaceable
 * chooseTiles function, and UpdateButtons keeps Remove enabled only while some tile is selected.
 * TerrainSummary turns a choice into the Site dialog's one-line description.
 */
#include "widgets/TerrainDialog.h"

#include "base/Units.h"
#include "document/Settings.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Only marked for extraction here; it is translated where the file dialog opens, under the same
// TerrainDialog context.
const char* const kTileFilter =
    QT_TRANSLATE_NOOP("TerrainDialog", "Elevation Tiles (*.hgt *.hgt.zip *.tif *.tiff);;All Files (*)");

// A spin box over a setting's range, in the unit the setting shows.
QDoubleSpinBox* SettingSpin(const DoubleSetting& setting, double value, const QString& suffix,
                            QWidget* parent)
{
    // Decimals are set before range and value because QDoubleSpinBox rounds both to the decimals
    // in force; limits and value are multiplied by shownScale so the box reads in the setting's
    // shown unit.
    auto* spin = new QDoubleSpinBox(parent);
    spin->setDecimals(setting.decimals);
    spin->setRange(setting.min * setting.shownScale, setting.max * setting.shownScale);
    spin->setValue(value * setting.shownScale);
    spin->setSuffix(suffix);
    return spin;
}

} // namespace

TerrainDialog::TerrainDialog(const TerrainChoice& choice, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Terrain"));
    chooseTiles = [this] {
        return QFileDialog::getOpenFileNames(this, tr("Add Elevation Tiles"), QString(),
                                             QCoreApplication::translate("TerrainDialog", kTileFilter));
    };
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(tr("The ground of these elevation tiles hides the satellites behind it, with the "
                               "curtain when it is used. Give the tiles that cover the site and the land "
                               "around it (SRTM .hgt, .hgt.zip or GeoTIFF)."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    tiles_ = new QListWidget(this);
    tiles_->setObjectName(QStringLiteral("tiles"));
    // Extended selection lets one Remove drop several tiles at once.
    tiles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& tile : choice.tiles)
        tiles_->addItem(QString::fromStdString(tile));
    layout->addWidget(tiles_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(tr("&Add Tiles..."), this);
    remove_ = new QPushButton(tr("&Remove"), this);
    add->setObjectName(QStringLiteral("add"));
    remove_->setObjectName(QStringLiteral("remove"));
    buttons->addWidget(add);
    buttons->addWidget(remove_);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* form = new QFormLayout;
    antennaHeight_ = SettingSpin(Settings::kAntennaHeight, choice.reach.antennaHeightM, tr(" m"), this);
    radius_ = SettingSpin(Settings::kTerrainRadius, choice.reach.radiusM, tr(" km"), this);
    antennaHeight_->setObjectName(QStringLiteral("antennaHeight"));
    radius_->setObjectName(QStringLiteral("radius"));
    form->addRow(tr("Antenna &height above the ground:"), antennaHeight_);
    form->addRow(tr("Ground counts &within:"), radius_);
    layout->addLayout(form);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);

    connect(add, &QPushButton::clicked, this, &TerrainDialog::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &TerrainDialog::OnRemove);
    connect(tiles_, &QListWidget::itemSelectionChanged, this, &TerrainDialog::UpdateButtons);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing is selected yet, so this starts Remove disabled.
    UpdateButtons();
}

TerrainChoice TerrainDialog::Choice() const
{
    TerrainChoice choice;
    for (int i = 0; i < tiles_->count(); ++i)
        choice.tiles.push_back(tiles_->item(i)->text().toStdString());
    // Dividing by shownScale undoes the scaling SettingSpin applied, so the choice holds the
    // setting's own unit; with a shownScale of 0.001, a radius box reading 5 gives 5000.
    choice.reach.antennaHeightM = antennaHeight_->value() / Settings::kAntennaHeight.shownScale;
    choice.reach.radiusM = radius_->value() / Settings::kTerrainRadius.shownScale;
    return choice;
}

void TerrainDialog::OnAdd()
{
    for (const QString& path : chooseTiles()) {
        // Paths already listed are skipped by exact text, so adding the same tile twice keeps one
        // entry; an empty answer leaves the list as it was.
        if (tiles_->findItems(path, Qt::MatchExactly).isEmpty())
            tiles_->addItem(path);
    }
    UpdateButtons();
}

void TerrainDialog::OnRemove()
{
    // Deleting a QListWidgetItem takes it out of the list; UpdateButtons then disables Remove, as
    // no selection remains.
    qDeleteAll(tiles_->selectedItems());
    UpdateButtons();
}

void TerrainDialog::UpdateButtons()
{
    remove_->setEnabled(!tiles_->selectedItems().isEmpty());
}

QString TerrainSummary(const TerrainChoice& choice)
{
    // Without tiles there is no terrain, so antenna and radius are left out.
    if (choice.tiles.empty())
        return TerrainDialog::tr("Terrain: none");
    QStringList names;
    for (const std::string& name : TileNames(choice.tiles))
        names << QString::fromStdString(name);
    // The radius is held in metres and shown in kilometres with one decimal, so 2500 gives 2.5;
    // the antenna height keeps two decimals.
    return TerrainDialog::tr("Terrain: %1 (antenna %2 m, within %3 km)")
        .arg(names.join(QStringLiteral(", ")))
        .arg(choice.reach.antennaHeightM, 0, 'f', 2)
        .arg(choice.reach.radiusM / kMetresPerKilometre, 0, 'f', 1);
}
