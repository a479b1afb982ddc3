/*
 * Undo hands the stored before-polygons to the apply callback and redo the after-polygons.
 * Commands of one drag share a single non-negative id, so Qt's undo stack offers them to
 * mergeWith, where the later command's after-state replaces this one's.
 */
#include "widgets/CurtainEditCommand.h"

#include <utility>

namespace
{

// The one kind of command that merges: a corner's moves within a drag.
constexpr int kDragId = 1;

} // namespace

CurtainEditCommand::CurtainEditCommand(Obstructions before, Obstructions after, Apply apply, int drag)
    : before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)), drag_(drag)
{
}

void CurtainEditCommand::undo()
{
    apply_(before_);
}

void CurtainEditCommand::redo()
{
    apply_(after_);
}

int CurtainEditCommand::id() const
{
    return drag_ == kNoDrag ? -1 : kDragId;
}

bool CurtainEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const CurtainEditCommand*>(other);
    if (next == nullptr || next->drag_ != drag_)
        return false;
    after_ = next->after_;
    // After a merge, a drag that returns to its starting shape makes the step obsolete, and the
    // stack drops it.
    setObsolete(after_ == before_);
    return true;
}
