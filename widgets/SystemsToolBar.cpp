/*
 * Keeps one checkable button per satellite system in step with the document. The constructor
 * builds the buttons and registers the toolbar as a view. Refresh copies which systems have data
 * into each button's visibility, and which are shown into its check state. A click sends a changed
 * set to the document, and the buttons follow it again on each OnUpdate.
 */
#include "widgets/SystemsToolBar.h"

#include "document/CZeltDoc.h"
#include "platform/TextContext.h"
#include "widgets/SystemsDialog.h"

#include <QAction>

#include <algorithm>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("SystemsToolBar", "Systems");
constexpr const char* kPrompt = QT_TRANSLATE_NOOP("SystemsToolBar", "Show or hide the satellites of %1");

// Looks up kTitle and kPrompt under the same context their QT_TRANSLATE_NOOP marks use, so the two
// names must match.
constexpr TextContext Translated("SystemsToolBar");

} // namespace

SystemsToolBar::SystemsToolBar(CZeltDoc& doc, QWidget* parent)
    : QToolBar(Translated(kTitle), parent), doc_(doc)
{
    setObjectName(QStringLiteral("systemsToolBar"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const GnssSystem system : kGnssSystems) {
        const QString name = QString::fromLatin1(SystemName(system));
        QAction* action = addAction(QString(QChar::fromLatin1(SystemLetter(system))));
        action->setCheckable(true);
        action->setToolTip(name);
        action->setStatusTip(Translated(kPrompt).arg(name));
        connect(action, &QAction::triggered, this, [this, system] { OnSystemClicked(system); });
        actions_[static_cast<std::size_t>(system)] = action;
    }
    // Sets the buttons before registering, so they match the document before its first update.
    Refresh();
    doc_.AddView(this);
}

SystemsToolBar::~SystemsToolBar()
{
    doc_.RemoveView(this);
}

void SystemsToolBar::OnUpdate(int /*hint*/)
{
    Refresh();
}

bool SystemsToolBar::HasChoice() const
{
    const SystemSelection withData = doc_.Engine().SystemsWithData();
    return std::count(withData.begin(), withData.end(), true) > 1;
}

void SystemsToolBar::Refresh()
{
    const SystemSelection withData = doc_.Engine().SystemsWithData();
    const SystemSelection& shown = doc_.Engine().Systems();
    for (std::size_t s = 0; s < actions_.size(); ++s) {
        actions_[s]->setVisible(withData[s]);
        actions_[s]->setChecked(shown[s]);
    }
}

void SystemsToolBar::OnSystemClicked(GnssSystem system)
{
    SystemSelection systems = doc_.Engine().Systems();
    systems[static_cast<std::size_t>(system)] = !systems[static_cast<std::size_t>(system)];
    // By the time triggered fires, the QAction has already flipped its own check mark, so on
    // refusal Refresh puts it back from the document.
    if (!ShowsSystemWithData(systems, doc_.Engine().SystemsWithData())) {
        doc_.GetUi().Beep();
        Refresh();
        return;
    }
    doc_.OnSystemsConfirmed(systems);
}
