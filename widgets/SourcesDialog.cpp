/*
 * Edits the orbit sources as a table with one row per source and four text columns. Fill and
 * AddRow turn sources into rows. accept reads the rows back and checks each in turn, stopping at
 * the first bad cell; only when every row passes does it set the public sources member and close.
 * EditOrbitSources reads the stored list from the profile, runs the dialog modally and writes the
 * result back only after OK.
 */
#include "widgets/SourcesDialog.h"

#include "document/StoredSystems.h"
#include "engine/Ui.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace
{

constexpr const char* kContext = "SourcesDialog";
constexpr const char* kTitle = QT_TRANSLATE_NOOP("SourcesDialog", "Orbit Sources");
constexpr const char* kHint = QT_TRANSLATE_NOOP(
    "SourcesDialog",
    "A daily file's address names its UTC date as {YYYY}, {YY}, {MM}, {DD} or {DDD} (day of the "
    "year); when the server has no file for today, the earlier days are tried.");
// The order of the headings must match the Column enum below.
constexpr auto kHeadings = std::to_array<const char*>({
    QT_TRANSLATE_NOOP("SourcesDialog", "Name"),
    QT_TRANSLATE_NOOP("SourcesDialog", "Address"),
    QT_TRANSLATE_NOOP("SourcesDialog", "Systems"),
    QT_TRANSLATE_NOOP("SourcesDialog", "Earlier days"),
});
constexpr const char* kAdd = QT_TRANSLATE_NOOP("SourcesDialog", "&Add");
constexpr const char* kRemove = QT_TRANSLATE_NOOP("SourcesDialog", "&Remove");
constexpr const char* kDefaults = QT_TRANSLATE_NOOP("SourcesDialog", "&Defaults");
constexpr const char* kNewName = QT_TRANSLATE_NOOP("SourcesDialog", "New source");
constexpr const char* kNeedsName =
    QT_TRANSLATE_NOOP("SourcesDialog", "Row %1: please give the source a name.");
constexpr const char* kNeedsAddress =
    QT_TRANSLATE_NOOP("SourcesDialog", "Row %1: the address must start with http://, https:// or file://.");
constexpr const char* kNeedsSystems = QT_TRANSLATE_NOOP(
    "SourcesDialog", "Row %1: please name the systems of the file by their letters G, R, E, C, J, I.");
constexpr const char* kNeedsDays =
    QT_TRANSLATE_NOOP("SourcesDialog", "Row %1: the earlier days must be a whole number from 0 to %2.");

// These column indices follow the order of kHeadings.
enum Column { kNameColumn, kAddressColumn, kSystemsColumn, kDaysColumn };
// The table's minimum width is this many widths of the letter M, which leaves room for long
// addresses.
constexpr int kAddressWidthLetters = 60;

QString Tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// A cell with no item reads as empty. Surrounding spaces are dropped before any check, so a name
// of spaces alone counts as missing.
QString Cell(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item != nullptr ? item->text().trimmed() : QString();
}

} // namespace

SourcesDialog::SourcesDialog(const std::vector<OrbitSource>& initial, Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui)
{
    setWindowTitle(Tr(kTitle));
    // The table starts with no rows; its column count comes from the headings.
    table_ = new QTableWidget(0, static_cast<int>(kHeadings.size()), this);
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << Tr(heading);
    table_->setHorizontalHeaderLabels(headings);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(kAddressColumn, QHeaderView::ResizeToContents);
    table_->setMinimumWidth(kAddressWidthLetters * fontMetrics().horizontalAdvance(QLatin1Char('M')));
    Fill(initial);

    auto* hint = new QLabel(Tr(kHint), this);
    hint->setWordWrap(true);
    auto* add = new QPushButton(Tr(kAdd), this);
    auto* remove = new QPushButton(Tr(kRemove), this);
    auto* defaults = new QPushButton(Tr(kDefaults), this);
    connect(add, &QPushButton::clicked, this, [this] {
        AddRow({Tr(kNewName).toStdString(), "https://", kAllSystems, 0});
        table_->setCurrentCell(table_->rowCount() - 1, kAddressColumn);
        table_->editItem(table_->currentItem());
    });
    // currentRow is -1 when no row is current, and Remove then does nothing.
    connect(remove, &QPushButton::clicked, this, [this] {
        if (table_->currentRow() >= 0)
            table_->removeRow(table_->currentRow());
    });
    // Defaults replaces every row, but nothing is stored until OK passes.
    connect(defaults, &QPushButton::clicked, this, [this] { Fill(DefaultOrbitSources()); });
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch(1);
    rowButtons->addWidget(defaults);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SourcesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SourcesDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(hint);
    layout->addLayout(rowButtons);
    layout->addWidget(buttons);
}

void SourcesDialog::Fill(const std::vector<OrbitSource>& rows)
{
    // Clearing first makes Fill replace the rows rather than append to them, which Defaults relies
    // on.
    table_->setRowCount(0);
    for (const OrbitSource& source : rows)
        AddRow(source);
    // The longest address shows whole, the table scrolling sideways where the dialog is narrower.
    table_->resizeColumnsToContents();
}

void SourcesDialog::AddRow(const OrbitSource& source)
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setItem(row, kNameColumn, new QTableWidgetItem(QString::fromStdString(source.name)));
    auto* address = new QTableWidgetItem(QString::fromStdString(source.address));
    // The tooltip shows the whole address when the column is narrower than it.
    address->setToolTip(address->text());
    table_->setItem(row, kAddressColumn, address);
    table_->setItem(row, kSystemsColumn,
                    new QTableWidgetItem(QString::fromStdString(SystemsText(source.systems))));
    table_->setItem(row, kDaysColumn, new QTableWidgetItem(QString::number(source.daysBack)));
}

void SourcesDialog::accept()
{
    std::vector<OrbitSource> rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        OrbitSource source;
        source.name = Cell(*table_, row, kNameColumn).toStdString();
        source.address = Cell(*table_, row, kAddressColumn).toStdString();
        const auto systems = ParseSystemsText(Cell(*table_, row, kSystemsColumn).toStdString());
        // toInt leaves daysRead false for empty or non-numeric text such as "two"; "3" reads as 3.
        bool daysRead = false;
        source.daysBack = Cell(*table_, row, kDaysColumn).toInt(&daysRead);
        // refuse shows the message for the first fault found, numbering rows from 1 (row index 2
        // becomes "Row 3"), and makes the bad cell current. Returning from accept without calling
        // QDialog::accept keeps the dialog open. Only the days message has a second placeholder,
        // which is filled with kMaxDaysBack.
        const auto refuse = [&](const char* text, int column) {
            QString message = Tr(text).arg(row + 1);
            if (column == kDaysColumn)
                message = message.arg(kMaxDaysBack);
            ui_.StopMessage(message.toStdString());
            table_->setCurrentCell(row, column);
        };
        // The checks run in the order name, address, systems, days. Only the first failure is
        // reported, and no later row is read.
        if (source.name.empty())
            return refuse(kNeedsName, kNameColumn);
        if (!IsSourceAddress(source.address))
            return refuse(kNeedsAddress, kAddressColumn);
        if (!systems)
            return refuse(kNeedsSystems, kSystemsColumn);
        if (!daysRead || source.daysBack < 0 || source.daysBack > kMaxDaysBack)
            return refuse(kNeedsDays, kDaysColumn);
        // The systems were parsed before the checks, but they are stored only once the row has
        // passed.
        source.systems = *systems;
        rows.push_back(std::move(source));
    }
    // sources changes only when every row passes; an empty table gives an empty list.
    sources = std::move(rows);
    QDialog::accept();
}

bool EditOrbitSources(Profile& profile, Ui& ui, QWidget* parent)
{
    // The dialog works on a list read from the profile, so Cancel leaves the profile as it was.
    SourcesDialog dialog(ReadOrbitSources(profile), ui, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    WriteOrbitSources(profile, dialog.sources);
    return true;
}
