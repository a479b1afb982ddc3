#pragma once

#include "almanac/SatelliteId.h"
#include "document/UpdateHint.h"

#include <QToolBar>

#include <array>

class CZeltDoc;
class QAction;

// The toolbar's system switches: one checkable button per system that has orbit data, with the
// system's RINEX letter on it and its name as tool tip, checked while the system is shown. A click
// shows or hides the system through the document; hiding the last system shown with data is refused
// with a beep. The buttons follow the document on every update.
class SystemsToolBar : public QToolBar, public DocumentView
{
    Q_OBJECT

  public:
    // Registers with `doc`, which must outlive the toolbar.
    explicit SystemsToolBar(CZeltDoc& doc, QWidget* parent = nullptr);
    ~SystemsToolBar() override;
    SystemsToolBar(const SystemsToolBar&) = delete;
    SystemsToolBar& operator=(const SystemsToolBar&) = delete;

    void OnUpdate(int hint) override;
    // Whether there is anything to switch: two or more systems with data.
    bool HasChoice() const;
    QAction* SystemAction(GnssSystem system) const { return actions_[static_cast<std::size_t>(system)]; }

  private:
    void Refresh();
    void OnSystemClicked(GnssSystem system);

    CZeltDoc& doc_;
    std::array<QAction*, kGnssSystemCount> actions_{};
};
