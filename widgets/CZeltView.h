#pragma once

#include "document/CZeltDoc.h"
#include "platform/QtCanvas.h"
#include "views/AlmanacPrintGrid.h"
#include "views/ViewTable.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QMimeData;
class QPrinter;

// One pane of the main window: shows the document in one of the nine views and hands the drawing to
// that view's renderer, in logical units of 0.01 mm. The static plot is kept as a picture, so that
// moving the current time draws only the time cursor over it.
class CZeltView : public QWidget, public DocumentView
{
    Q_OBJECT

  public:
    explicit CZeltView(CZeltDoc& doc, QWidget* parent = nullptr);
    ~CZeltView() override;
    CZeltView(const CZeltView&) = delete;
    CZeltView& operator=(const CZeltView&) = delete;

    std::uint16_t viewIndex = 1;
    int almanacSlot = -1;  // the Almanac view's page (PRN - 1), -1 for none
    int scheduleSlot = -1; // the Schedule view's page: the one that holds this satellite's row
    int atTimeSlot = -1;   // the At Time view's page: the one that holds this satellite's row

    // Takes the document's next view index, passes the next one on and registers with the document.
    void OnInitialUpdate();
    void OnUpdate(int hint) override;

    // Runs one of the view's commands; false when `id` is none of them.
    bool OnCommand(int id);
    // The radio marks of the view commands; nothing for other ids.
    std::optional<CommandState> StateOf(int id) const;

    void OnEditCopy();
    // What Copy puts on the clipboard.
    std::unique_ptr<QMimeData> MakeCopyData();
    void OnFilePrint(QPrinter& printer);
    void OnFilePrintPreview(QPrinter& printer);
    // File > Export: the view into a PNG, SVG or PDF file the user names, on the printer's paper
    // (a PNG at 150 dpi; a PDF with every page of the view). Says why when the file cannot be written.
    void OnFileExport(QPrinter& printer);
    // Asks for the file Export writes, proposing `proposed`; empty when the user cancels. The save
    // dialog by default.
    std::function<QString(const QString& proposed)> chooseExportFile;
    // Pages of the active view on `printer`.
    int PageCount(QPrinter& printer);
    // Draws pages first..last (from 1) on `printer`.
    void PrintPages(QPrinter& printer, int first, int last);

    // The menu of right clicks and Shift+F10.
    void SetContextMenu(QMenu* menu) { contextMenu_ = menu; }
    // How often the static picture was drawn: a repaint that only moves the cursor keeps it.
    int PictureBuilds() const { return pictureBuilds_; }

  Q_SIGNALS:
    // The view took the focus or was clicked: it is the one the commands go to now.
    void Activated(CZeltView* view);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel turns the pages of the views that have pages, a page a notch.
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void SelectView(int index);
    // Page Up (-1) and Page Down (+1) in the views that have pages.
    void TurnPage(int step);
    int& PageSlot();
    void OnLeftClick(QPoint point);
    void ShowContextMenu(QPoint globalPos);
    void Invalidate();
    // Computes the Days view's sky ahead of its picture, with a progress dialog when it takes long.
    void PrepareDaysSky();
    void BuildPicture();
    CanvasDevice ScreenDevice() const;
    int AlmanacLinkAt(QPoint point);
    bool AlmanacLinkEnabled(int link) const;
    bool IsGraphView() const;

    CZeltDoc& doc_;
    int wheelTurn_ = 0; // eighths of a degree turned toward the next page, less than a notch
    QPixmap picture_;
    int pictureBuilds_ = 0;
    bool preparingDaysSky_ = false;
    QMenu* contextMenu_ = nullptr;
    bool registered_ = false;
};
