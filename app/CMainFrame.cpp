#include "app/CMainFrame.h"

#include "app/ActivePaneMark.h"
#include "app/CZeltApp.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"
#include "res/StringTable.h"
#include "views/ViewTable.h"
#include "widgets/CCurrentTimeDlg.h"
#include "widgets/CElevMinDlg.h"
#include "widgets/CEpochDlg.h"
#include "widgets/CSiteDlg.h"
#include "widgets/CSvDeselectDlg.h"
#include "widgets/CTimeZoneDlg.h"
#include "widgets/CZeltView.h"
#include "widgets/FindWindowsDialog.h"
#include "widgets/LockIndicators.h"
#include "widgets/SystemsDialog.h"
#include "widgets/SystemsToolBar.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <array>
#include <utility>

namespace
{

enum class Mark {
    kNone,
    kCheck,
    kViewRadio,
    kDopTypeRadio,
    kDopModeRadio,
};

struct CommandInfo {
    int id;
    const char* menuText; // null for a command without a menu entry
    const char* prompt;   // the status bar's text, a newline, the tool tip
    Mark mark;
};

constexpr int kSeparator = 0;
constexpr const char* kIdleText = QT_TRANSLATE_NOOP("CMainFrame", "Ready");
constexpr const char* kRecentFilePlaceholder = QT_TRANSLATE_NOOP("CMainFrame", "Recent File");
constexpr const char* kRecentFilePrompt = QT_TRANSLATE_NOOP("CMainFrame", "Import this almanac file");
// The views' menu texts and prompts come from the table of views, translated in its own context.
constexpr const char* kViewTableContext = "ViewTable";
constexpr const char* kSavedAsDefaults =
    QT_TRANSLATE_NOOP("CMainFrame", "The options are saved as defaults.");
constexpr const char* kSampleOffer = QT_TRANSLATE_NOOP(
    "CMainFrame",
    "Predicting from the sample almanac shipped with the program: <a href=\"#\">Update Orbits</a>");
constexpr const char* kStaleOffer =
    QT_TRANSLATE_NOOP("CMainFrame", "Orbit data more than %1 days old: <a href=\"#\">Update Orbits</a>");
constexpr int kInitialWidthPx = 1000;
constexpr int kInitialHeightPx = 720;
// How long a confirmation stays in the status bar.
constexpr int kConfirmationMs = 5000;
// The least size of a pane: dragged well below it (under about a third), a pane closes rather than
// staying as a sliver.
constexpr int kMinPanePx = 64;

// clang-format off
constexpr auto kCommands = std::to_array<CommandInfo>({
    {kIdFileOpen, QT_TRANSLATE_NOOP("CMainFrame", "&Open..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Import almanac from a file\nOpen"), Mark::kNone},
    {kIdUpdateOrbits, QT_TRANSLATE_NOOP("CMainFrame", "&Update Orbits..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Download the current orbit data and import them\nUpdate Orbits"),
     Mark::kNone},
    {kIdOrbitSources, QT_TRANSLATE_NOOP("CMainFrame", "&Sources..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Edit the addresses that Update Orbits downloads from\nSources"),
     Mark::kNone},
    {kIdFilePrint, QT_TRANSLATE_NOOP("CMainFrame", "&Print..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Print the active view\nPrint"), Mark::kNone},
    {kIdFilePrintPreview, QT_TRANSLATE_NOOP("CMainFrame", "Print Pre&view"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show the active view as printed\nPrint Preview"), Mark::kNone},
    {kIdFileExport, QT_TRANSLATE_NOOP("CMainFrame", "&Export..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Write the active view into a PNG, SVG or PDF file\nExport"), Mark::kNone},
    {kIdFilePrintSetup, QT_TRANSLATE_NOOP("CMainFrame", "P&rint Setup..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Change the printer and the page\nPrint Setup"), Mark::kNone},
    {kIdAppExit, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"),
     QT_TRANSLATE_NOOP("CMainFrame", "Quit the application\nExit"), Mark::kNone},
    {kIdEditCopy, QT_TRANSLATE_NOOP("CMainFrame", "&Copy"),
     QT_TRANSLATE_NOOP("CMainFrame", "Copy the active view to the Clipboard\nCopy"), Mark::kNone},
    {kIdEditSite, QT_TRANSLATE_NOOP("CMainFrame", "&Site..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Edit the prediction site and its curtain\nPrediction Site"), Mark::kNone},
    {kIdEditEpoch, QT_TRANSLATE_NOOP("CMainFrame", "&Epoch..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Edit prediction Epoch\nPrediction Epoch"), Mark::kNone},
    {kIdEditCurrentTime, QT_TRANSLATE_NOOP("CMainFrame", "Cur. &Time"),
     QT_TRANSLATE_NOOP("CMainFrame", "Set the current time within the epoch\nCurrent Time"), Mark::kNone},
    {kIdEditTimeZone, QT_TRANSLATE_NOOP("CMainFrame", "Time &Zone..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Set the time zone of the local times\nTime Zone"), Mark::kNone},
    {kIdEditSvs, QT_TRANSLATE_NOOP("CMainFrame", "S&vs..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Leave satellites out of the prediction\nSatellites"), Mark::kNone},
    {kIdOptionsSystems, QT_TRANSLATE_NOOP("CMainFrame", "S&ystems..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Choose the satellite systems shown\nSystems"), Mark::kNone},
    {kIdOptionsElevMin, QT_TRANSLATE_NOOP("CMainFrame", "&Elev Min..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Set the elevation mask\nElevation Min"), Mark::kNone},
    {kIdIncTime, QT_TRANSLATE_NOOP("CMainFrame", "&Inc.Time"),
     QT_TRANSLATE_NOOP("CMainFrame", "Step the current time forward\nIncrease Time"), Mark::kNone},
    {kIdDecTime, QT_TRANSLATE_NOOP("CMainFrame", "&Dec. Time"),
     QT_TRANSLATE_NOOP("CMainFrame", "Step the current time back\nDecrease Time"), Mark::kNone},
    {kIdViewToolbar, QT_TRANSLATE_NOOP("CMainFrame", "T&oolbar"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the toolbar\nToggle Toolbar"), Mark::kCheck},
    {kIdViewStatusBar, QT_TRANSLATE_NOOP("CMainFrame", "Status &Bar"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the status bar\nToggle Status Bar"), Mark::kCheck},
    {kIdWindowSplit, QT_TRANSLATE_NOOP("CMainFrame", "Spl&it"),
     QT_TRANSLATE_NOOP("CMainFrame", "Open a pane on the next view\nSplit"), Mark::kNone},
    {kIdWindowUnsplit, QT_TRANSLATE_NOOP("CMainFrame", "&Unsplit"),
     QT_TRANSLATE_NOOP("CMainFrame", "Close every pane but the active one\nUnsplit"), Mark::kNone},
    {kIdNextPane, nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Switch to the next pane\nNext Pane"), Mark::kNone},
    {kIdPrevPane, nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Switch to the previous pane\nPrevious Pane"), Mark::kNone},
    {kIdPageUp, nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Show the previous almanac\nPage Up"), Mark::kNone},
    {kIdPageDown, nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Show the next almanac\nPage Down"), Mark::kNone},
    {kIdOptionsUseCurtain, QT_TRANSLATE_NOOP("CMainFrame", "Use &Curtain"),
     QT_TRANSLATE_NOOP("CMainFrame", "Apply the site's curtain\nUse Curtain"), Mark::kCheck},
    {kIdOptionsGdop, QT_TRANSLATE_NOOP("CMainFrame", "&GDOP"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show the geometric dilution of precision\nGDOP"), Mark::kDopTypeRadio},
    {kIdOptionsPdop, QT_TRANSLATE_NOOP("CMainFrame", "&PDOP"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show the position dilution of precision\nPDOP"), Mark::kDopTypeRadio},
    {kIdOptionsHdop, QT_TRANSLATE_NOOP("CMainFrame", "&HDOP"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show the horizontal dilution of precision\nHDOP"), Mark::kDopTypeRadio},
    {kIdOptionsVdop, QT_TRANSLATE_NOOP("CMainFrame", "&VDOP"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show the vertical dilution of precision\nVDOP"), Mark::kDopTypeRadio},
    {kIdOptionsTdop, QT_TRANSLATE_NOOP("CMainFrame", "&TDOP"),
     QT_TRANSLATE_NOOP("CMainFrame", "Show the time dilution of precision\nTDOP"), Mark::kDopTypeRadio},
    {kIdOptions3D, QT_TRANSLATE_NOOP("CMainFrame", "&3D + T"),
     QT_TRANSLATE_NOOP("CMainFrame", "Solve for position and time\n3D + T"), Mark::kDopModeRadio},
    {kIdOptions2D, QT_TRANSLATE_NOOP("CMainFrame", "&2D + T"),
     QT_TRANSLATE_NOOP("CMainFrame", "Solve with the height held\n2D + T"), Mark::kDopModeRadio},
    {kIdOptionsSaveAsDefaults, QT_TRANSLATE_NOOP("CMainFrame", "&Save As Defaults"),
     QT_TRANSLATE_NOOP("CMainFrame", "Keep these options\nSave As Defaults"), Mark::kNone},
    {kIdOptionsLoadDefaults, QT_TRANSLATE_NOOP("CMainFrame", "&Load Defaults"),
     QT_TRANSLATE_NOOP("CMainFrame", "Return to the default options\nLoad Defaults"), Mark::kNone},
    {kIdFindWindows, QT_TRANSLATE_NOOP("CMainFrame", "Find &Windows..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Find the observation windows of the coming days\nFind Windows"),
     Mark::kNone},
    {kIdOptionsUtcAxis, QT_TRANSLATE_NOOP("CMainFrame", "&UTC Axis"),
     QT_TRANSLATE_NOOP("CMainFrame", "Add a row of UTC times to the time axis\nUTC Axis"), Mark::kCheck},
    {kIdHelpGuide, QT_TRANSLATE_NOOP("CMainFrame", "&User's guide"),
     QT_TRANSLATE_NOOP("CMainFrame", "Open the user's guide\nUser's Guide"), Mark::kNone},
    {kIdGetAlmanacs, QT_TRANSLATE_NOOP("CMainFrame", "&Get Almanacs"),
     QT_TRANSLATE_NOOP("CMainFrame", "Open the almanac download page\nGet Almanacs"), Mark::kNone},
    {kIdAppAbout, QT_TRANSLATE_NOOP("CMainFrame", "&About Zeltplan..."),
     QT_TRANSLATE_NOOP("CMainFrame", "Show the program's version\nAbout"), Mark::kNone},
});

// The toolbar's buttons, which the menus show too.
constexpr auto kIcons = std::to_array<std::pair<int, const char*>>({
    {kIdFileOpen, ":/icons/open.svg"},
    {kIdFilePrint, ":/icons/print.svg"},
    {kIdFilePrintPreview, ":/icons/preview.svg"},
    {kIdEditCopy, ":/icons/copy.svg"},
    {kIdDecTime, ":/icons/dec-time.svg"},
    {kIdIncTime, ":/icons/inc-time.svg"},
    {kIdOptionsUseCurtain, ":/icons/curtain.svg"},
    {kIdEditSite, ":/icons/site.svg"},
    {kIdEditEpoch, ":/icons/epoch.svg"},
    {kIdEditCurrentTime, ":/icons/current-time.svg"},
    {kIdEditSvs, ":/icons/satellites.svg"},
    {kIdOptionsElevMin, ":/icons/elevation-min.svg"},
});
constexpr auto kToolBar = std::to_array<int>({
    kIdFileOpen, kSeparator, kIdFilePrint, kIdFilePrintPreview, kSeparator, kIdEditCopy, kSeparator,
    kIdEditSite, kIdEditEpoch, kSeparator, kIdEditCurrentTime, kIdDecTime, kIdIncTime, kSeparator,
    kIdEditSvs, kIdOptionsElevMin, kIdOptionsUseCurtain,
});
// clang-format on

// The keys of the accelerator table.
QList<QKeySequence> ShortcutsOf(int id)
{
    switch (id) {
    case kIdFileOpen:
        return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case kIdFilePrint:
        return {QKeySequence(Qt::CTRL | Qt::Key_P)};
    case kIdEditCopy:
        return {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)};
    case kIdIncTime:
        return {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)};
    case kIdDecTime:
        return {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)};
    case kIdNextPane:
        return {QKeySequence(Qt::Key_F6)};
    case kIdPrevPane:
        return {QKeySequence(Qt::SHIFT | Qt::Key_F6)};
    case kIdPageUp:
        return {QKeySequence(Qt::Key_PageUp)};
    case kIdPageDown:
        return {QKeySequence(Qt::Key_PageDown)};
    default:
        return {};
    }
}

// The shortcut column of a command with several keys: every key, from the one that stands last in
// the accelerator table back to the first, as "Ctrl+Ins, Ctrl+C".
QString ShortcutText(const QList<QKeySequence>& keys)
{
    QStringList texts;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        const QKeyCombination combination = (*key)[0];
        if (combination.keyboardModifiers().testFlag(Qt::KeypadModifier)) {
            const QKeySequence plain(combination.key());
            texts.append(QStringLiteral("Num ") + plain.toString(QKeySequence::NativeText));
        } else {
            texts.append(key->toString(QKeySequence::NativeText));
        }
    }
    return texts.join(QStringLiteral(", "));
}

const char* IconOf(int id)
{
    const auto* found =
        std::find_if(kIcons.begin(), kIcons.end(), [id](const auto& icon) { return icon.first == id; });
    return found != kIcons.end() ? found->second : nullptr;
}

bool IsRecentFileCommand(int id)
{
    return id >= kIdFileMru1 && id < kIdFileMru1 + kRecentFileCount;
}

} // namespace

CMainFrame::CMainFrame(CZeltApp& app, CZeltDoc& doc) : app_(app), doc_(doc)
{
    setWindowTitle(QString::fromUtf8(LoadString(kIdsAppName)));
    setAcceptDrops(true);
    resize(kInitialWidthPx, kInitialHeightPx);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    UpdateRecentFileMenu({});

    rows_ = new QSplitter(Qt::Vertical, this);
    rows_->setChildrenCollapsible(true);
    connect(rows_, &QSplitter::splitterMoved, this, [this] {
        QMetaObject::invokeMethod(this, &CMainFrame::RemoveCollapsedPanes, Qt::QueuedConnection);
    });
    setCentralWidget(rows_);
    QSplitter* row = NewRow(0);
    SetActiveView(NewPane(*row, 0));
    activeView_->setFocus();
    doc_.AddView(this);
    RefreshCommandStates();
}

CMainFrame::~CMainFrame()
{
    // The toolbars outlive this part of the frame while the widgets are torn down.
    disconnect(toolBar_, nullptr, this, nullptr);
    doc_.RemoveView(this);
}

void CMainFrame::CreateActions()
{
    auto* views = new QActionGroup(this);
    auto* dopTypes = new QActionGroup(this);
    auto* dopModes = new QActionGroup(this);
    const auto groupOf = [&](Mark mark) -> QActionGroup* {
        switch (mark) {
        case Mark::kViewRadio:
            return views;
        case Mark::kDopTypeRadio:
            return dopTypes;
        case Mark::kDopModeRadio:
            return dopModes;
        default:
            return nullptr;
        }
    };
    std::vector<CommandInfo> commands(kCommands.begin(), kCommands.end());
    for (const ViewDescription& view : Views())
        commands.push_back({view.commandId, view.menuText, view.prompt, Mark::kViewRadio});
    for (const CommandInfo& command : commands) {
        auto* action = new QAction(this);
        // The texts of the views' table are translated in its context, the others in this class's.
        const auto translate = [&command](const char* text) {
            return command.mark == Mark::kViewRadio ? QCoreApplication::translate(kViewTableContext, text)
                                                    : tr(text);
        };
        const QString prompt = translate(command.prompt);
        const QList<QKeySequence> keys = ShortcutsOf(command.id);
        QString text = command.menuText != nullptr ? translate(command.menuText) : QString();
        // A menu shows a command's first key by itself; a command with more lists them all.
        if (keys.size() > 1)
            text += QLatin1Char('\t') + ShortcutText(keys);
        action->setText(text);
        action->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
        action->setToolTip(prompt.section(QLatin1Char('\n'), 1));
        action->setShortcuts(keys);
        if (const char* icon = IconOf(command.id))
            action->setIcon(QIcon(QString::fromLatin1(icon)));
        action->setCheckable(command.mark != Mark::kNone);
        if (QActionGroup* group = groupOf(command.mark))
            group->addAction(action);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // Shortcuts work wherever the focus is in the window, menu entry or not.
        addAction(action);
        actions_[id] = action;
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        auto* action = new QAction(this);
        action->setStatusTip(tr(kRecentFilePrompt));
        const int id = kIdFileMru1 + i;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        actions_[id] = action;
    }
}

QMenu* CMainFrame::AddMenu(const char* title, const std::vector<int>& ids)
{
    QMenu* menu = menuBar()->addMenu(tr(title));
    for (int id : ids) {
        if (id == kSeparator)
            menu->addSeparator();
        else
            menu->addAction(actions_.at(id));
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshCommandStates);
    return menu;
}

void CMainFrame::CreateMenus()
{
    std::vector<int> file = {kIdFileOpen,   kIdUpdateOrbits,   kIdOrbitSources,
                             kSeparator,    kIdFilePrint,      kIdFilePrintPreview,
                             kIdFileExport, kIdFilePrintSetup, kSeparator};
    for (int i = 0; i < kRecentFileCount; ++i)
        file.push_back(kIdFileMru1 + i);
    file.insert(file.end(), {kSeparator, kIdAppExit});
    AddMenu(QT_TR_NOOP("&File"), file);
    AddMenu(QT_TR_NOOP("&Edit"),
            {kIdEditCopy, kSeparator, kIdEditSite, kIdEditEpoch, kIdEditTimeZone, kSeparator,
             kIdEditCurrentTime, kIdIncTime, kIdDecTime, kSeparator, kIdEditSvs});
    std::vector<int> view = {kIdViewToolbar, kIdViewStatusBar, kSeparator};
    for (const ViewDescription& description : Views())
        view.push_back(description.commandId);
    view.insert(view.end(), {kSeparator, kIdWindowSplit, kIdWindowUnsplit});
    AddMenu(QT_TR_NOOP("&View"), view);
    AddMenu(QT_TR_NOOP("&Options"),
            {kIdOptionsSystems, kIdOptionsElevMin, kIdOptionsUseCurtain, kSeparator, kIdOptionsGdop,
             kIdOptionsPdop, kIdOptionsHdop, kIdOptionsVdop, kIdOptionsTdop, kSeparator, kIdOptions3D,
             kIdOptions2D, kSeparator, kIdOptionsUtcAxis, kIdFindWindows, kSeparator,
             kIdOptionsSaveAsDefaults, kIdOptionsLoadDefaults});
    AddMenu(QT_TR_NOOP("&Help"), {kIdHelpGuide, kIdGetAlmanacs, kSeparator, kIdAppAbout});

    // The views' own menu: Copy and the nine views.
    contextMenu_ = new QMenu(this);
    contextMenu_->addAction(actions_.at(kIdEditCopy));
    contextMenu_->addSeparator();
    for (const ViewDescription& view : Views())
        contextMenu_->addAction(actions_.at(view.commandId));
    connect(contextMenu_, &QMenu::aboutToShow, this, &CMainFrame::RefreshCommandStates);
}

void CMainFrame::CreateToolBar()
{
    toolBar_ = addToolBar(tr("Toolbar"));
    toolBar_->setObjectName("toolBar");
    for (int id : kToolBar) {
        if (id == kSeparator)
            toolBar_->addSeparator();
        else
            toolBar_->addAction(actions_.at(id));
    }
    // Beside it, the system switches, while there is more than one system to switch.
    systemsBar_ = new SystemsToolBar(doc_, this);
    systemsBar_->toggleViewAction()->setVisible(false);
    addToolBar(systemsBar_);
    connect(toolBar_, &QToolBar::visibilityChanged, this, &CMainFrame::RefreshCommandStates);
}

void CMainFrame::CreateStatusBar()
{
    // Shown whenever no command prompt is.
    statusBar()->addWidget(new QLabel(tr(kIdleText)), 1);
    // The offer of fresh orbit data: a link in the bar, which never stands in the user's way.
    updateOffer_ = new QLabel;
    updateOffer_->setTextFormat(Qt::RichText);
    updateOffer_->setObjectName(QStringLiteral("updateOffer"));
    connect(updateOffer_, &QLabel::linkActivated, this, [this] { OnCommand(kIdUpdateOrbits); });
    statusBar()->addWidget(updateOffer_);
    updateOffer_->hide();
    statusBar()->addPermanentWidget(new LockIndicators);
}

QSplitter* CMainFrame::NewRow(int position)
{
    auto* row = new QSplitter(Qt::Horizontal);
    row->setChildrenCollapsible(true);
    rows_->insertWidget(position, row);
    connect(row, &QSplitter::splitterMoved, this, [this] {
        QMetaObject::invokeMethod(this, &CMainFrame::RemoveCollapsedPanes, Qt::QueuedConnection);
    });
    return row;
}

CZeltView* CMainFrame::NewPane(QSplitter& row, int position)
{
    auto* view = new CZeltView(doc_);
    // The splitter collapses a pane dragged below half its minimum; RemoveCollapsedPanes closes it.
    view->setMinimumSize(kMinPanePx, kMinPanePx);
    view->SetContextMenu(contextMenu_);
    connect(view, &CZeltView::Activated, this, &CMainFrame::SetActiveView);
    row.insertWidget(position, view);
    view->OnInitialUpdate();
    return view;
}

void CMainFrame::SetActiveView(CZeltView* view)
{
    activeView_ = view;
    UpdatePaneMark();
    RefreshCommandStates();
}

void CMainFrame::UpdatePaneMark()
{
    // A single pane needs no mark: it is the active one.
    if (!activeView_ || Panes().size() < 2) {
        if (paneMark_)
            paneMark_->hide();
        return;
    }
    if (!paneMark_)
        paneMark_ = new ActivePaneMark;
    paneMark_->Follow(*activeView_);
    paneMark_->show();
}

void CMainFrame::FitToScreen()
{
    const QScreen* where = screen();
    if (where == nullptr)
        return;
    // The window's frame is known only once the window manager has decorated it.
    const QRect available = where->availableGeometry();
    const QSize decorations = frameGeometry().size() - geometry().size();
    resize(size().boundedTo(available.size() - decorations));
    const QSize outer = frameGeometry().size();
    const QPoint corner = frameGeometry().topLeft();
    move(std::clamp(corner.x(), available.left(),
                    std::max(available.left(), available.right() + 1 - outer.width())),
         std::clamp(corner.y(), available.top(),
                    std::max(available.top(), available.bottom() + 1 - outer.height())));
}

std::vector<CZeltView*> CMainFrame::Panes() const
{
    std::vector<CZeltView*> panes;
    // The menus ask for their states while the frame is being built, before the panes are.
    if (rows_ == nullptr)
        return panes;
    for (int r = 0; r < rows_->count(); ++r) {
        const auto* row = qobject_cast<QSplitter*>(rows_->widget(r));
        for (int c = 0; row != nullptr && c < row->count(); ++c) {
            if (auto* view = qobject_cast<CZeltView*>(row->widget(c)))
                panes.push_back(view);
        }
    }
    return panes;
}

bool CMainFrame::CanSplit() const
{
    if (!activeView_)
        return false;
    const auto* row = qobject_cast<QSplitter*>(activeView_->parentWidget());
    return row != nullptr && (row->count() < kMaxPaneColumns || rows_->count() < kMaxPaneRows);
}

bool CMainFrame::SplitPane(CZeltView& view)
{
    auto* row = qobject_cast<QSplitter*>(view.parentWidget());
    if (row == nullptr)
        return false;
    const bool besides = row->count() < kMaxPaneColumns;
    if (!besides && rows_->count() >= kMaxPaneRows)
        return false;
    doc_.nextViewIndex = static_cast<std::uint16_t>((view.viewIndex + 1) % kViewIndexCount);
    if (besides) {
        NewPane(*row, row->indexOf(&view) + 1);
        row->setSizes(QList<int>(row->count(), row->width() / row->count()));
    } else {
        QSplitter* below = NewRow(rows_->indexOf(row) + 1);
        NewPane(*below, 0);
        rows_->setSizes(QList<int>(rows_->count(), rows_->height() / rows_->count()));
    }
    UpdatePaneMark();
    RefreshCommandStates();
    return true;
}

void CMainFrame::Unsplit()
{
    if (!activeView_)
        return;
    for (CZeltView* pane : Panes()) {
        if (pane != activeView_)
            delete pane;
    }
    for (int r = rows_->count() - 1; r >= 0; --r) {
        if (qobject_cast<QSplitter*>(rows_->widget(r))->count() == 0)
            delete rows_->widget(r);
    }
    UpdatePaneMark();
    RefreshCommandStates();
}

void CMainFrame::RemoveCollapsedPanes()
{
    // A pane dragged shut closes, as long as another one stays.
    for (int r = rows_->count() - 1; r >= 0; --r) {
        auto* row = qobject_cast<QSplitter*>(rows_->widget(r));
        const QList<int> sizes = row->sizes();
        for (int c = row->count() - 1; c >= 0 && row->count() > 1; --c) {
            if (sizes[c] == 0)
                delete row->widget(c);
        }
    }
    const QList<int> rowSizes = rows_->sizes();
    for (int r = rows_->count() - 1; r >= 0 && rows_->count() > 1; --r) {
        if (rowSizes[r] == 0)
            delete rows_->widget(r);
    }
    if (!activeView_)
        SetActiveView(Panes().front());
    UpdatePaneMark();
    RefreshCommandStates();
}

void CMainFrame::FocusNextPane(int step)
{
    const std::vector<CZeltView*> panes = Panes();
    const auto count = static_cast<int>(panes.size());
    const auto found = std::find(panes.begin(), panes.end(), activeView_.data());
    const int current = found == panes.end() ? 0 : static_cast<int>(found - panes.begin());
    CZeltView* next = panes[static_cast<std::size_t>(((current + step) % count + count) % count)];
    next->setFocus(Qt::OtherFocusReason);
    SetActiveView(next);
}

void CMainFrame::OnUpdate(int hint)
{
    if (hint == kHintAlmanacLoaded)
        ShowUpdateOffer();
    RefreshCommandStates();
}

void CMainFrame::ShowUpdateOffer()
{
    const int days = Settings::kStaleDays.Read(doc_.GetProfile());
    const bool sample = doc_.UsesSampleAlmanac();
    const bool old = !sample && doc_.OrbitDataOlderThan(days);
    if (sample)
        updateOffer_->setText(tr(kSampleOffer));
    else if (old)
        updateOffer_->setText(tr(kStaleOffer).arg(days));
    updateOffer_->setVisible(sample || old);
}

void CMainFrame::OnCommand(int id)
{
    if (activeView_ && activeView_->OnCommand(id)) {
    } else if (doc_.OnCommand(id)) {
        if (id == kIdOptionsSaveAsDefaults)
            statusBar()->showMessage(tr(kSavedAsDefaults), kConfirmationMs);
    } else {
        RunFrameCommand(id);
    }
    RefreshCommandStates();
}

bool CMainFrame::RunFrameCommand(int id)
{
    if (IsRecentFileCommand(id)) {
        app_.OnOpenRecentFile(id - kIdFileMru1);
        return true;
    }
    switch (id) {
    case kIdFileOpen:
        app_.OnFileOpen();
        return true;
    case kIdFilePrint:
        if (activeView_)
            activeView_->OnFilePrint(app_.Printer());
        return true;
    case kIdFilePrintPreview:
        if (activeView_)
            activeView_->OnFilePrintPreview(app_.Printer());
        return true;
    case kIdFileExport:
        if (activeView_)
            activeView_->OnFileExport(app_.Printer());
        return true;
    case kIdFilePrintSetup:
        app_.OnFilePrintSetup();
        return true;
    case kIdAppExit:
        close();
        return true;
    case kIdWindowSplit:
        if (activeView_)
            SplitPane(*activeView_);
        return true;
    case kIdWindowUnsplit:
        Unsplit();
        return true;
    case kIdNextPane:
        FocusNextPane(1);
        return true;
    case kIdPrevPane:
        FocusNextPane(-1);
        return true;
    case kIdViewToolbar:
        toolBar_->setHidden(!toolBar_->isHidden());
        return true;
    case kIdViewStatusBar:
        statusBar()->setHidden(!statusBar()->isHidden());
        return true;
    case kIdEditSite:
        EditSite(doc_, this);
        return true;
    case kIdEditEpoch:
        EditEpoch(doc_, this);
        return true;
    case kIdEditCurrentTime:
        EditCurrentTime(doc_, this);
        return true;
    case kIdEditTimeZone:
        EditTimeZone(doc_, this);
        return true;
    case kIdEditSvs:
        EditSvs(doc_, this);
        return true;
    case kIdOptionsElevMin:
        EditElevMin(doc_, this);
        return true;
    case kIdOptionsSystems:
        EditSystems(doc_, this);
        return true;
    case kIdUpdateOrbits:
        app_.OnUpdateOrbits();
        return true;
    case kIdOrbitSources:
        app_.OnOrbitSources();
        return true;
    case kIdFindWindows:
        FindWindows(doc_, this);
        return true;
    case kIdHelpGuide:
        app_.OnHelpGuide();
        return true;
    case kIdGetAlmanacs:
        app_.OnGetAlmanacs();
        return true;
    case kIdAppAbout:
        app_.OnAppAbout();
        return true;
    default:
        return false;
    }
}

CommandState CMainFrame::StateOf(int id) const
{
    if (activeView_) {
        if (const auto state = activeView_->StateOf(id))
            return *state;
    }
    CommandState state;
    switch (id) {
    case kIdEditCopy:
    case kIdFilePrint:
    case kIdFilePrintPreview:
        state.enabled = activeView_ != nullptr;
        return state;
    case kIdWindowSplit:
        state.enabled = CanSplit();
        return state;
    case kIdWindowUnsplit:
        state.enabled = Panes().size() > 1;
        return state;
    case kIdViewToolbar:
        state.checked = !toolBar_->isHidden();
        return state;
    case kIdViewStatusBar:
        state.checked = !statusBar()->isHidden();
        return state;
    default:
        if (IsRecentFileCommand(id)) {
            state.enabled = static_cast<std::size_t>(id - kIdFileMru1) < recentFiles_.size();
            return state;
        }
        return doc_.StateOf(id);
    }
}

void CMainFrame::RefreshCommandStates()
{
    for (const auto& [id, action] : actions_) {
        const CommandState state = StateOf(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked || state.radio);
    }
    // The switches belong to the toolbar and go with it.
    systemsBar_->setVisible(!toolBar_->isHidden() && systemsBar_->HasChoice());
}

QAction* CMainFrame::Action(int id) const
{
    const auto found = actions_.find(id);
    return found != actions_.end() ? found->second : nullptr;
}

void CMainFrame::SetDataTitle(const QString& data)
{
    const QString app = QString::fromUtf8(LoadString(kIdsAppName));
    setWindowTitle(data.isEmpty() ? app : app + QStringLiteral(" - ") + data);
}

void CMainFrame::UpdateRecentFileMenu(const std::vector<std::string>& paths)
{
    recentFiles_ = paths;
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = actions_.at(kIdFileMru1 + i);
        const auto index = static_cast<std::size_t>(i);
        if (index < paths.size()) {
            const QString path = QString::fromStdString(paths[index]);
            // An ampersand of the name is shown, not taken for a mnemonic.
            const QString name = QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
            action->setToolTip(path);
            action->setVisible(true);
        } else {
            // An empty list keeps one greyed entry in its place.
            action->setText(tr(kRecentFilePlaceholder));
            action->setVisible(i == 0 && paths.empty());
        }
    }
    RefreshCommandStates();
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first showing knows the screen and the window's frame.
    if (!fitted_) {
        fitted_ = true;
        FitToScreen();
    }
}

void CMainFrame::RestorePlacement()
{
    const std::string stored =
        doc_.GetProfile().GetString(ProfileKeys::kWindow, ProfileKeys::kWindowGeometry, std::string());
    // Qt keeps a restored window on the screens there are now.
    if (!stored.empty() && restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(stored))))
        fitted_ = true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The import runs inside this window's event handling; it ends before the window may close.
    if (app_.IsImporting()) {
        event->ignore();
        return;
    }
    doc_.GetProfile().WriteString(ProfileKeys::kWindow, ProfileKeys::kWindowGeometry,
                                  saveGeometry().toBase64().toStdString());
    QMainWindow::closeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    // Each dropped file is imported in turn, as if opened one after the other.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            app_.OpenDocumentFile(url.toLocalFile().toStdString());
    }
}
