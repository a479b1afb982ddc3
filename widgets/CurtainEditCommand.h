#pragma once

#include "engine/CObstruction.h"

#include <QUndoCommand>

#include <functional>
#include <vector>

// One change of the curtain editor's polygons, kept as the polygons before and after it so that
// undo and redo put back exactly what was there. The moves of one drag carry the same drag number
// and merge into one step; a drag that ends where it began leaves no step at all.
class CurtainEditCommand : public QUndoCommand
{
  public:
    using Obstructions = std::vector<CObstruction>;
    // Shows a set of polygons in the editor.
    using Apply = std::function<void(const Obstructions&)>;

    static constexpr int kNoDrag = -1;

    CurtainEditCommand(Obstructions before, Obstructions after, Apply apply, int drag = kNoDrag);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

  private:
    Obstructions before_;
    Obstructions after_;
    Apply apply_;
    int drag_;
};
