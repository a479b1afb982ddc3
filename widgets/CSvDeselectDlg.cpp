/*
 * Builds the satellite deselection dialog from a list of systems. GPS alone, or an empty list,
 * gets one titled group; any other list gets one group per system, split over up to three columns,
 * with a shared legend and buttons that act on every grid. Each group pairs a satellite grid with
 * its own Use all and Use none buttons, and grids_ records them in the order they are made. At
 * first show the available and deselected sets go into each grid as per-system bit masks, and OK
 * writes each shown system's mask back into deselected.
 */
#include "widgets/CSvDeselectDlg.h"

#include "document/CZeltDoc.h"
#include "platform/TextContext.h"
#include "widgets/CSelSvCtrl.h"
#include "widgets/SvLegend.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <numeric>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CSvDeselectDlg", "SVs Deselection");
constexpr const char* kGroupTitle = QT_TRANSLATE_NOOP("CSvDeselectDlg", "Deselected SVs");
constexpr const char* kUseAllText = QT_TRANSLATE_NOOP("CSvDeselectDlg", "Use &all");
constexpr const char* kUseNoneText = QT_TRANSLATE_NOOP("CSvDeselectDlg", "Use &none");
constexpr const char* kEverySystemText = QT_TRANSLATE_NOOP("CSvDeselectDlg", "Every system:");
constexpr QChar kMnemonicMark = QLatin1Char('&');
// Besides its rows of cells, a system's group takes about this many rows for its title and buttons.
constexpr int kGroupExtraRows = 2;
constexpr int kMaxColumns = 3;

constexpr TextContext Translated("CSvDeselectDlg");

// A system's satellites in a set, as a grid's mask (bit i = number i + 1), and back.
quint64 SystemMask(const SvSet& set, GnssSystem system)
{
    // Example: if a system's first index were 32 and the set held 34, bit 2 would be set, standing
    // for number 3.
    quint64 mask = 0;
    for (int sv = SystemFirstIndex(system); sv < SystemEndIndex(system); ++sv) {
        if (set.Contains(sv))
            mask |= quint64{1} << (sv - SystemFirstIndex(system));
    }
    return mask;
}

void SetSystemMask(SvSet& set, GnssSystem system, quint64 mask)
{
    // Only the system's own range is rewritten; satellites of other systems keep their state in
    // the set.
    for (int sv = SystemFirstIndex(system); sv < SystemEndIndex(system); ++sv) {
        if ((mask >> (sv - SystemFirstIndex(system)) & 1U) != 0)
            set.Add(sv);
        else
            set.Remove(sv);
    }
}

int GroupRows(GnssSystem system)
{
    // Rounds the rows of cells up: 37 numbers in rows of 10 take (37 + 9) / 10 = 4 rows, plus
    // kGroupExtraRows, 6 in all.
    return (MaxSatelliteNumber(system) + CSelSvCtrl::kColumns - 1) / CSelSvCtrl::kColumns + kGroupExtraRows;
}

// The tallest column when groups [first, end) are split, in order, into `columns` columns at best;
// `starts` gets the first group of each column after the first.
int BestSplit(const std::vector<int>& rows, std::size_t first, int columns, std::vector<std::size_t>& starts)
{
    const std::size_t end = rows.size();
    if (columns == 1)
        return std::accumulate(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(), 0);
    int best = std::numeric_limits<int>::max();
    int height = 0;
    // Each `next` ends the first column before group `next` and leaves at least one group for each
    // remaining column; every split is tried recursively. With rows {6, 6, 4} in two columns,
    // ending at 1 gives max(6, 10) = 10 and ending at 2 gives max(12, 4) = 12, so the best is 10
    // with starts {1}.
    for (std::size_t next = first + 1; next + static_cast<std::size_t>(columns - 1) <= end; ++next) {
        height += rows[next - 1];
        std::vector<std::size_t> rest;
        const int tallest = std::max(height, BestSplit(rows, next, columns - 1, rest));
        // The strict comparison keeps the earliest split among ties.
        if (tallest < best) {
            best = tallest;
            starts = {next};
            starts.insert(starts.end(), rest.begin(), rest.end());
        }
    }
    return best;
}

// The first group of each column: the groups keep the catalogue order down the columns, and the
// tallest column is as short as it can be.
std::vector<std::size_t> ColumnStarts(const std::vector<GnssSystem>& systems)
{
    const auto count = static_cast<int>(systems.size());
    // Up to two systems get a column each. More systems get half as many columns, rounded up, and
    // at most kMaxColumns: 3 systems give 2 columns, 5 give 3, and 7 give 3.
    const int columns = count <= 2 ? count : std::min(kMaxColumns, (count + 1) / 2);
    std::vector<int> rows(systems.size());
    std::transform(systems.begin(), systems.end(), rows.begin(), GroupRows);
    std::vector<std::size_t> starts;
    BestSplit(rows, 0, columns, starts);
    // The first column starts at group 0, since BestSplit reports only the later starts. A single
    // column gives {0}.
    starts.insert(starts.begin(), 0);
    return starts;
}

} // namespace

CSvDeselectDlg::CSvDeselectDlg(const std::vector<GnssSystem>& systems, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Translated(kTitle));
    auto* layout = new QVBoxLayout(this);
    // GPS alone keeps the dialog of old; several systems get a group each, named after the system,
    // whose buttons share their letters and so go without.
    if (systems.empty() || systems == std::vector<GnssSystem>{GnssSystem::Gps}) {
        layout->addWidget(NewGroup(GnssSystem::Gps, Translated(kGroupTitle), true));
    } else {
        layout->addLayout(NewColumns(systems));
        // One legend serves every grid.
        for (const SystemGrid& g : grids_)
            g.grid->SetLegendShown(false);
        layout->addWidget(new SvLegend(this));
        // The buttons of every system at once keep the letters the groups' buttons go without.
        useAllOverall_ = new QPushButton(Translated(kUseAllText), this);
        useNoneOverall_ = new QPushButton(Translated(kUseNoneText), this);
        // The overall buttons repeat the groups' actions on each grid in turn.
        connect(useAllOverall_, &QPushButton::clicked, this, [this] {
            for (const SystemGrid& g : grids_)
                g.grid->SetDeselected(0);
        });
        connect(useNoneOverall_, &QPushButton::clicked, this, [this] {
            for (const SystemGrid& g : grids_)
                g.grid->SetDeselected(g.grid->AllCells());
        });
        auto* overall = new QHBoxLayout;
        overall->addWidget(new QLabel(Translated(kEverySystemText), this));
        overall->addWidget(useAllOverall_);
        overall->addWidget(useNoneOverall_);
        overall->addStretch();
        layout->addLayout(overall);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSvDeselectDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSvDeselectDlg::reject);
    layout->addWidget(buttons);
}

QLayout* CSvDeselectDlg::NewColumns(const std::vector<GnssSystem>& systems)
{
    const std::vector<std::size_t> starts = ColumnStarts(systems);
    auto* columns = new QHBoxLayout;
    std::vector<QVBoxLayout*> columnLayouts;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // A group whose index is a column start opens a new column. starts always begins with 0,
        // so back() exists from the first group on.
        if (std::find(starts.begin(), starts.end(), i) != starts.end()) {
            columnLayouts.push_back(new QVBoxLayout);
            columns->addLayout(columnLayouts.back());
        }
        columnLayouts.back()->addWidget(
            NewGroup(systems[i], QString::fromLatin1(SystemName(systems[i])), false));
    }
    // The stretch keeps the groups at the top when the columns differ in height.
    for (QVBoxLayout* column : columnLayouts)
        column->addStretch();
    return columns;
}

QWidget* CSvDeselectDlg::NewGroup(GnssSystem system, const QString& title, bool mnemonics)
{
    // Without mnemonics the '&' marks are removed, so "Use &all" reads "Use all".
    const auto buttonText = [mnemonics](const char* text) {
        QString translated = Translated(text);
        return mnemonics ? translated : translated.remove(kMnemonicMark);
    };
    auto* group = new QGroupBox(title, this);
    auto* grid = new CSelSvCtrl(group);
    grid->SetSystem(system);
    auto* useAll = new QPushButton(buttonText(kUseAllText), group);
    auto* useNone = new QPushButton(buttonText(kUseNoneText), group);
    // Use none deselects every satellite, those without an almanac too; Use all takes them all back.
    connect(useAll, &QPushButton::clicked, grid, [grid] { grid->SetDeselected(0); });
    connect(useNone, &QPushButton::clicked, grid, [grid] { grid->SetDeselected(grid->AllCells()); });
    // Groups are recorded in creation order; Find returns the first match, and OnInitDialog
    // focuses the first group.
    grids_.push_back({system, grid, useAll, useNone});

    auto* choices = new QHBoxLayout;
    choices->addWidget(useAll);
    choices->addWidget(useNone);
    choices->addStretch();
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(grid);
    groupLayout->addLayout(choices);
    return group;
}

const CSvDeselectDlg::SystemGrid* CSvDeselectDlg::Find(GnssSystem system) const
{
    const auto found = std::find_if(grids_.begin(), grids_.end(),
                                    [system](const SystemGrid& g) { return g.system == system; });
    // Null for a system that is not shown; the accessors below pass it on.
    return found != grids_.end() ? &*found : nullptr;
}

CSelSvCtrl* CSvDeselectDlg::Grid(GnssSystem system) const
{
    const SystemGrid* found = Find(system);
    return found != nullptr ? found->grid : nullptr;
}

QPushButton* CSvDeselectDlg::UseAllButton(GnssSystem system) const
{
    const SystemGrid* found = Find(system);
    return found != nullptr ? found->useAll : nullptr;
}

QPushButton* CSvDeselectDlg::UseNoneButton(GnssSystem system) const
{
    const SystemGrid* found = Find(system);
    return found != nullptr ? found->useNone : nullptr;
}

void CSvDeselectDlg::showEvent(QShowEvent* event)
{
    // Runs once per dialog, so sets assigned after construction are applied and a later show keeps
    // the user's edits.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CSvDeselectDlg::OnInitDialog()
{
    for (const SystemGrid& g : grids_) {
        g.grid->SetAvailable(SystemMask(available, g.system));
        g.grid->SetDeselected(SystemMask(deselected, g.system));
    }
    // grids_ is not empty here, because each constructor branch builds at least one group.
    grids_.front().grid->setFocus();
    // Several systems want more room than a window is given by default; the screen sets the limit.
    if (grids_.size() > 1 && screen() != nullptr)
        resize(sizeHint().boundedTo(screen()->availableSize()));
}

void CSvDeselectDlg::accept()
{
    // Only shown systems are written back; the other systems' bits in deselected stay as they
    // were.
    for (const SystemGrid& g : grids_)
        SetSystemMask(deselected, g.system, g.grid->Deselected());
    QDialog::accept();
}

std::vector<GnssSystem> DeselectableSystems(const PredictionEngine& engine)
{
    const SystemSelection withData = engine.SystemsWithData();
    std::vector<GnssSystem> systems;
    // Systems keep the kGnssSystems order. A system needs orbit data and must be among the
    // engine's systems.
    for (const GnssSystem system : kGnssSystems) {
        const auto s = static_cast<std::size_t>(system);
        if (withData[s] && engine.Systems()[s])
            systems.push_back(system);
    }
    if (systems.empty())
        systems.push_back(GnssSystem::Gps);
    return systems;
}

bool EditSvs(CZeltDoc& doc, QWidget* parent)
{
    CSvDeselectDlg dialog(DeselectableSystems(doc.Engine()), parent);
    // available is passed back to the document unchanged, because the dialog does not edit it.
    dialog.available = doc.Engine().Available();
    dialog.deselected = doc.Engine().Deselected();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    doc.OnSvsConfirmed(dialog.available, dialog.deselected);
    return true;
}
