/*
 * Edits one prediction site in a dialog whose public members are the working copy. On first show
 * the members are copied into the name field, the three value fields and the terrain summary, and
 * the map marker follows them; SaveControls copies the fields back before anything reads the
 * members. Latitude or longitude typed in a field moves the marker, and a position picked on the
 * map is written into the fields at one-minute resolution. Load, Save, Local Obstructions and
 * Terrain each work on the members through their own dialog. EditSite fills the members from the
 * document, runs the dialog and hands the document only what OK confirmed.
 */
#include "widgets/CSiteDlg.h"
#include "base/AngleUnits.h"

#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "document/DataFolder.h"
#include "fields/CFieldAlt.h"
#include "fields/CFieldLat.h"
#include "fields/CFieldLong.h"
#include "res/StringTable.h"
#include "widgets/CCurtainDlg.h"
#include "widgets/CFieldWnd.h"
#include "widgets/CWorldCtrl.h"
#include "widgets/TerrainDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace
{

constexpr double kMinutesPerRadian = 3437.746770785;
// How far a product may fall from a whole minute and still count as that minute; see ToMinutes.
constexpr double kWholeMinuteTolerance = 1e-6; // arc minutes
constexpr int kGap = 8;                        // between the separator and the map, and around the dialog
constexpr int kSeparatorWidth = 2;
constexpr int kFieldPadding = 12; // the field window's frame and insets around its text
const char* const kTitle = QT_TRANSLATE_NOOP("CSiteDlg", "Prediction Site");
const char* const kFilter = QT_TRANSLATE_NOOP("CSiteDlg", "Site Files (*.pos);;All Files (*.*)");
const char* const kExtension = ".pos";
const char* const kHorizonExtension = ".txt";
const char* const kUnnamedHorizon = "horizon";
// Characters a file name cannot hold on one of the systems we run on.
const char* const kNotInFileNames = "\\/:*?\"<>|";

// The smallest size a user can drag the dialog to: its size when first shown in this run.
std::optional<QSize> firstSize;

// Truncated toward zero, except that a whole minute that came back from radians a hair short
// stays whole: a position picked on the map keeps its marker where it was picked.
long ToMinutes(double radians)
{
    const double minutes = radians * kMinutesPerRadian;
    const double nearest = std::round(minutes);
    // A pick at 30 minutes is stored as 30 × kRadiansPerMinute. Multiplied back, it may come to
    // 29.9999999, which is within the tolerance and so gives 30, not 29. 29.5 gives 29 and -12.7
    // gives -12, because the cast truncates toward zero.
    return static_cast<long>(std::abs(minutes - nearest) < kWholeMinuteTolerance ? nearest : minutes);
}

// The plain layers take every path as UTF-8, on every system.
std::string FilePath(const QString& path)
{
    return path.toStdString();
}

// The site's name made fit for a file name, with `extension`.
QString FileName(const std::string& siteName, const char* extension = kExtension)
{
    QString name = QString::fromStdString(siteName);
    // Each character in kNotInFileNames becomes an underscore: "A/B:C" gives "A_B_C.pos". An empty
    // name gives the extension alone.
    for (const char c : std::string_view(kNotInFileNames))
        name.replace(QLatin1Char(c), QLatin1Char('_'));
    return name + QLatin1String(extension);
}

// The horizon of a site is exported beside its site files, under its name.
QString HorizonFileName(const std::string& siteName)
{
    // An unnamed site still gets a usable name: "" gives "horizon.txt", and "Home" gives
    // "Home.txt".
    return FileName(siteName.empty() ? std::string(kUnnamedHorizon) : siteName, kHorizonExtension);
}

// The pos/ folder, made when missing so that the file dialog opens in it.
QString SiteFolder(const std::string& dataFolder)
{
    const std::string folder = FolderForDialog(SiteFilesFolder(dataFolder), dataFolder);
    return QString::fromStdString(folder);
}

// Wraps a field in a window with an object name. The window is at least as wide as the field's
// template text and one text line high, plus kFieldPadding each way.
CFieldWnd* MakeField(std::unique_ptr<CField> field, const char* name, Ui& ui, QWidget* parent)
{
    auto* window = new CFieldWnd(parent);
    window->setObjectName(QString::fromLatin1(name));
    // Read before the move below leaves `field` empty.
    const QString layout = QString::fromLatin1(field->Template().c_str());
    window->SetField(std::move(field));
    window->SetUi(ui);
    const QFontMetrics metrics = window->fontMetrics();
    // The minimum follows the template and is set once here, so it does not depend on the value
    // shown.
    window->setMinimumSize(metrics.horizontalAdvance(layout) + kFieldPadding,
                           metrics.height() + kFieldPadding);
    return window;
}

} // namespace

CSiteDlg::CSiteDlg(Ui& ui, std::string dataFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), ui_(ui),
      dataFolder_(std::move(dataFolder))
{
    // The default chooser. Replacing chooseFile after construction routes OnLoad and OnSave to
    // another answerer.
    chooseFile = [this](const QString& title, const QString& proposed, FileAction action) {
        return ChooseWithFileDialog(title, proposed, action);
    };
    setWindowTitle(QCoreApplication::translate("CSiteDlg", kTitle));
    BuildControls();
    // Places the children at the size BuildControls gave; resizeEvent repeats this on every later
    // resize.
    Relayout();
}

void CSiteDlg::BuildControls()
{
    // The panel holds the left column, laid out by its grid; every other child is placed by hand
    // in Relayout.
    panel_ = new QWidget(this);
    auto* grid = new QGridLayout(panel_);
    grid->setContentsMargins(0, 0, 0, 0);
    nameEdit_ = new QLineEdit(panel_);
    nameEdit_->setObjectName(QStringLiteral("name"));
    latitudeWnd_ = MakeField(std::make_unique<CFieldLat>(), "latitude", ui_, panel_);
    longitudeWnd_ = MakeField(std::make_unique<CFieldLong>(), "longitude", ui_, panel_);
    altitudeWnd_ = MakeField(std::make_unique<CFieldAlt>(), "altitude", ui_, panel_);
    // Each row pairs a label with its control; the label's mnemonic moves focus to that control,
    // and the text is translated by tr when the label is made.
    const std::pair<const char*, QWidget*> rows[] = {{QT_TR_NOOP("&Name :"), nameEdit_},
                                                     {QT_TR_NOOP("La&titude :"), latitudeWnd_},
                                                     {QT_TR_NOOP("Lo&ngitude :"), longitudeWnd_},
                                                     {QT_TR_NOOP("&Altitude :"), altitudeWnd_}};
    int row = 0;
    for (const auto& [text, control] : rows) {
        auto* label = new QLabel(tr(text), panel_);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
    }
    // An empty row of kGap pixels separates the value rows from the buttons below.
    grid->setRowMinimumHeight(row++, kGap);
    auto* obstructions = new QPushButton(tr("Local &Obstructions..."), panel_);
    auto* load = new QPushButton(tr("&Load..."), panel_);
    auto* save = new QPushButton(tr("&Save..."), panel_);
    obstructions->setObjectName(QStringLiteral("obstructions"));
    load->setObjectName(QStringLiteral("load"));
    save->setObjectName(QStringLiteral("save"));
    grid->addWidget(obstructions, row++, 0, 1, 2);
    auto* terrainButton = new QPushButton(tr("T&errain..."), panel_);
    terrainButton->setObjectName(QStringLiteral("terrain"));
    grid->addWidget(terrainButton, row++, 0, 1, 2);
    terrainSummary_ = new QLabel(panel_);
    terrainSummary_->setObjectName(QStringLiteral("terrainSummary"));
    terrainSummary_->setWordWrap(true);
    grid->addWidget(terrainSummary_, row++, 0, 1, 2);
    // Two settings are called Elev Min: say which one hides satellites when.
    auto* elevMinNote = new QLabel(tr("The curtain's Elev Min applies only with Options > Use Curtain on; "
                                      "Options > Elev Min sets the mask that always applies."),
                                   panel_);
    elevMinNote->setObjectName(QStringLiteral("elevMinNote"));
    elevMinNote->setWordWrap(true);
    grid->addWidget(elevMinNote, row++, 0, 1, 2);
    auto* files = new QHBoxLayout;
    files->addWidget(load);
    files->addWidget(save);
    grid->addLayout(files, row++, 0, 1, 2);
    // The stretch row after the last control takes any extra height, which keeps the controls at
    // the top.
    grid->setRowStretch(row, 1);
    // The panel is sized to its hint once and Relayout only moves it, so its size stays fixed and
    // the map takes whatever room the dialog gains.
    panel_->resize(panel_->sizeHint());

    separator_ = new QFrame(this);
    separator_->setFrameShape(QFrame::VLine);
    separator_->setFrameShadow(QFrame::Sunken);
    map_ = new CWorldCtrl(this);
    okButton_ = new QPushButton(tr("OK"), this);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    okButton_->setObjectName(QStringLiteral("ok"));
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    okButton_->setDefault(true);
    okButton_->resize(okButton_->sizeHint());
    cancelButton_->resize(cancelButton_->sizeHint());

    // Only latitude and longitude move the marker; altitude is read when saving or on OK.
    connect(latitudeWnd_, &CFieldWnd::Notified, this, &CSiteDlg::OnPositionTyped);
    connect(longitudeWnd_, &CFieldWnd::Notified, this, &CSiteDlg::OnPositionTyped);
    connect(map_, &CWorldCtrl::Picked, this, &CSiteDlg::OnMapPicked);
    connect(obstructions, &QPushButton::clicked, this, &CSiteDlg::OnLocalObstructions);
    connect(terrainButton, &QPushButton::clicked, this, &CSiteDlg::OnTerrain);
    connect(load, &QPushButton::clicked, this, &CSiteDlg::OnLoad);
    connect(save, &QPushButton::clicked, this, &CSiteDlg::OnSave);
    connect(okButton_, &QPushButton::clicked, this, &CSiteDlg::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &CSiteDlg::reject);

    const QSize mapSize = map_->sizeHint();
    // Relayout gives the map a height of height() − OK's height − 3 × kGap, so this height leaves
    // the map as tall as the taller of the panel and the map's hint.
    resize(panel_->width() + kSeparatorWidth + mapSize.width() + 3 * kGap,
           std::max(panel_->height(), mapSize.height()) + okButton_->height() + 3 * kGap);
}

SiteRecord CSiteDlg::Record() const
{
    // Record carries neither useCurtain nor terrain; callers read those from the members.
    SiteRecord site{name, latitude, longitude, altitude, {}};
    site.curtain.CopyFrom(curtain);
    return site;
}

void CSiteDlg::SetRecord(const SiteRecord& site)
{
    name = site.name;
    latitude = site.latitude;
    longitude = site.longitude;
    altitude = site.altitude;
    curtain.CopyFrom(site.curtain);
}

void CSiteDlg::LoadControls()
{
    // Rewrites every control from the members. It runs on first show, after a pick and after a
    // load, so anything typed and not saved into the members first is lost.
    nameEdit_->setText(QString::fromStdString(name));
    // What is typed on opening replaces the name, as in the value fields.
    nameEdit_->selectAll();
    SetFieldValue(*latitudeWnd_, latitude);
    SetFieldValue(*longitudeWnd_, longitude);
    SetFieldValue(*altitudeWnd_, altitude);
    terrainSummary_->setText(TerrainSummary(terrain));
}

void CSiteDlg::SaveControls()
{
    name = nameEdit_->text().toStdString();
    latitude = GetFieldValue(*latitudeWnd_);
    longitude = GetFieldValue(*longitudeWnd_);
    altitude = GetFieldValue(*altitudeWnd_);
}

void CSiteDlg::UpdateMap()
{
    // The marker sits on whole arc minutes, as ToMinutes gives them.
    map_->ShowSite(ToMinutes(latitude), ToMinutes(longitude));
}

void CSiteDlg::showEvent(QShowEvent* event)
{
    // The controls are filled at first show, not in the constructor, so members set between
    // construction and exec() are what appears. A later show keeps what the user typed.
    if (!initialised_) {
        initialised_ = true;
        LoadControls();
        UpdateMap();
        map_->ShowSiteMarker(true);
        // firstSize lasts for the whole run: every later site dialog takes the first one's opening
        // size as its minimum.
        if (!firstSize)
            firstSize = size();
        setMinimumSize(*firstSize);
    }
    QDialog::showEvent(event);
}

void CSiteDlg::resizeEvent(QResizeEvent* event)
{
    // The base class runs first, so Relayout reads the new width() and height().
    QDialog::resizeEvent(event);
    Relayout();
}

// The map takes the room the dialog gains; OK and Cancel stay under the map's centre.
void CSiteDlg::Relayout()
{
    const int m = kGap;
    panel_->move(m, m);
    const int separatorLeft = panel_->geometry().right() + 1 + m;
    const int mapLeft = separatorLeft + kSeparatorWidth + m;
    // With a height of 400 and an OK button 30 high, the map's bottom edge is at 354 and its
    // height is 346; the separator gets the same height.
    const int mapBottom = height() - okButton_->height() - 2 * m;
    // The max(…, 0) keeps the sizes non-negative when the dialog is smaller than the panel and
    // buttons need.
    map_->setGeometry(mapLeft, m, std::max(width() - m - mapLeft, 0), std::max(mapBottom - m, 0));
    separator_->setGeometry(separatorLeft, m, kSeparatorWidth, std::max(mapBottom - m, 0));
    const int centre = map_->geometry().center().x();
    // Cancel starts half a gap right of the map's centre and OK ends half a gap left of it, so the
    // pair straddles the centre with kGap between them.
    cancelButton_->move(centre + m / 2, height() - m - cancelButton_->height());
    okButton_->move(cancelButton_->x() - m - okButton_->width(), height() - m - okButton_->height());
}

void CSiteDlg::OnPositionTyped(int code)
{
    // Only a completed change moves the marker; the field's other notification codes are ignored.
    if (code != kFieldChanged)
        return;
    // SaveControls reads all four controls, so a typed name and altitude are taken as well.
    SaveControls();
    UpdateMap();
}

// A picked position has a resolution of one arc minute; the altitude stays.
void CSiteDlg::OnMapPicked()
{
    // LoadControls below rewrites every control from the members. Saving first keeps a name or
    // altitude that was typed but not yet saved.
    SaveControls();
    // The map gives whole minutes, stored here as radians; ToMinutes turns them back into the same
    // minutes.
    latitude = static_cast<double>(map_->PickedLatitude()) * kRadiansPerMinute;
    longitude = static_cast<double>(map_->PickedLongitude()) * kRadiansPerMinute;
    LoadControls();
    UpdateMap();
}

void CSiteDlg::OnLocalObstructions()
{
    // The curtain dialog works on a copy, so the curtain and the switch change only on OK.
    CCurtainDlg dialog(ui_, this);
    dialog.curtain.CopyFrom(curtain);
    dialog.useCurtain = useCurtain;
    // The horizon export is proposed in the site folder under the member name, for example
    // "Home.txt".
    dialog.exportProposal = QDir(SiteFolder(dataFolder_)).filePath(HorizonFileName(name));
    if (dialog.exec() != QDialog::Accepted)
        return;
    curtain.CopyFrom(dialog.curtain);
    useCurtain = dialog.useCurtain;
}

void CSiteDlg::OnTerrain()
{
    TerrainDialog dialog(terrain, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    terrain = dialog.Choice();
    // LoadControls is not called here, so the summary is refreshed by hand.
    terrainSummary_->setText(TerrainSummary(terrain));
}

void CSiteDlg::OnLoad()
{
    const QString folder = SiteFolder(dataFolder_);
    const QString path =
        chooseFile(QString::fromUtf8(LoadString(kIdsLoad)),
                   QDir(folder).filePath(QStringLiteral("*") + QLatin1String(kExtension)), FileAction::Load);
    if (path.isEmpty())
        return;
    // The members take what is typed, so after a failed read they still match the fields, which
    // are left unchanged.
    SaveControls();
    const std::optional<SiteRecord> site = ReadSiteFile(FilePath(path));
    if (!site) {
        ui_.StopMessage(Printf(LoadString(kIdsSiteFileUnreadable), path.toUtf8().constData()));
        return;
    }
    // The file replaces the name, position, altitude and curtain. useCurtain and terrain keep
    // their values, because SetRecord does not touch them.
    SetRecord(*site);
    LoadControls();
    UpdateMap();
}

void CSiteDlg::OnSave()
{
    // When FieldsInRange refuses, nothing is saved and no file dialog opens.
    if (!FieldsInRange(*this))
        return;
    SaveControls();
    const QString folder = SiteFolder(dataFolder_);
    const QString path = chooseFile(QString::fromUtf8(LoadString(kIdsSaveAs)),
                                    QDir(folder).filePath(FileName(name)), FileAction::Save);
    if (path.isEmpty())
        return;
    // A site that silently fails to save is a lost file: say so.
    if (!WriteSiteFile(FilePath(path), Record()))
        ui_.StopMessage(Printf(LoadString(kIdsSiteFileUnwritable), path.toUtf8().constData()));
}

void CSiteDlg::accept()
{
    // When FieldsInRange refuses, the dialog stays open and the members keep their values.
    if (!FieldsInRange(*this))
        return;
    // Saving before closing lets the caller read the typed values from the members after exec().
    SaveControls();
    QDialog::accept();
}

QString CSiteDlg::ChooseWithFileDialog(const QString& title, const QString& proposed, FileAction action)
{
    // Opening and saving use the same filter.
    const QString filter = QCoreApplication::translate("CSiteDlg", kFilter);
    if (action == FileAction::Load)
        return QFileDialog::getOpenFileName(this, title, proposed, filter);
    return QFileDialog::getSaveFileName(this, title, proposed, filter);
}

bool EditSite(CZeltDoc& doc, QWidget* parent)
{
    CSiteDlg dialog(doc.GetUi(), doc.DataFolder(), parent);
    dialog.SetRecord(doc.Site());
    dialog.useCurtain = doc.Engine().UseCurtain() != 0;
    // Kept so that after OK only a changed terrain is passed on.
    const TerrainChoice terrain = doc.Terrain();
    dialog.terrain = terrain;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The site goes to the document first; the curtain switch and the terrain follow.
    doc.OnSiteConfirmed(dialog.Record());
    // The switch is only turned on here. An answer of off leaves the document's setting as it was.
    if (dialog.useCurtain && doc.Engine().UseCurtain() == 0)
        doc.OnUseCurtain();
    // Tiles left as they were follow the site, which has said when they no longer cover it.
    if (dialog.terrain == terrain)
        return true;
    std::string error;
    // Empty tiles clear the terrain. Otherwise OnTerrainConfirmed fills `error` when it fails, and
    // the site stays accepted either way, so the result is still true.
    if (dialog.terrain.tiles.empty())
        doc.OnTerrainCleared();
    else if (doc.OnTerrainConfirmed(dialog.terrain, error) != CZeltDoc::TerrainFailure::kNone)
        doc.GetUi().StopMessage(
            CSiteDlg::tr("The terrain cannot be used: %1.").arg(QString::fromStdString(error)).toStdString());
    return true;
}
