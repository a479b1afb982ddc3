#pragma once

#include "document/CZeltDoc.h"
#include "widgets/CZeltView.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <string>
#include <vector>

class ActivePaneMark;
class SystemsToolBar;
class CZeltApp;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

inline constexpr int kMaxPaneRows = 2;
inline constexpr int kMaxPaneColumns = 2;

// The main window: menus, toolbar and status bar, and up to 2 x 2 panes, each a view of the one
// document. A command goes to the active pane first, then to the document, then to the frame and
// the application; menu and toolbar states are asked the same way before a menu opens and after
// every change of the document.
class CMainFrame : public QMainWindow, public DocumentView
{
    Q_OBJECT

  public:
    CMainFrame(CZeltApp& app, CZeltDoc& doc);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    void OnUpdate(int hint) override;

    // Runs the command `id` where it belongs.
    void OnCommand(int id);
    CommandState StateOf(int id) const;
    // Sets every action's enabled, check and radio state from StateOf.
    void RefreshCommandStates();
    QAction* Action(int id) const;

    CZeltView* ActiveView() const { return activeView_; }
    // The panes, row by row.
    std::vector<CZeltView*> Panes() const;
    // Opens a pane beside `view` (or, when its row is full, a row below) on the view after `view`'s.
    bool SplitPane(CZeltView& view);
    bool CanSplit() const;
    // Closes every pane but the active one.
    void Unsplit();
    // Moves the focus to the next (+1) or previous (-1) pane.
    void FocusNextPane(int step);

    // The window title: the program's name, then `data` (what the orbit data came from) when given.
    void SetDataTitle(const QString& data);
    // Takes the place, size and maximised state the window had when it last closed; without them
    // the first showing fits the window to its screen.
    void RestorePlacement();
    void UpdateRecentFileMenu(const std::vector<std::string>& paths);
    // Offers Update Orbits in the status bar while the orbit data are the shipped sample or older than
    // the settings allow; hides the offer otherwise.
    void ShowUpdateOffer();
    QLabel* UpdateOffer() const { return updateOffer_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QSplitter* NewRow(int position);
    CZeltView* NewPane(QSplitter& row, int position);
    void SetActiveView(CZeltView* view);
    void UpdatePaneMark();
    // Shrinks and moves the window into the free area of its screen.
    void FitToScreen();
    void RemoveCollapsedPanes();
    bool RunFrameCommand(int id);
    QMenu* AddMenu(const char* title, const std::vector<int>& ids);

    CZeltApp& app_;
    CZeltDoc& doc_;
    std::map<int, QAction*> actions_;
    QMenu* contextMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* updateOffer_ = nullptr;
    SystemsToolBar* systemsBar_ = nullptr;
    QSplitter* rows_ = nullptr;
    QPointer<CZeltView> activeView_;
    QPointer<ActivePaneMark> paneMark_;
    std::vector<std::string> recentFiles_;
    bool fitted_ = false;
};
