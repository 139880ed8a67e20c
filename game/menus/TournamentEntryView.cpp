/*
 * Shows or hides the leave button, if one is set.
 */
#include "game/menus/TournamentEntryView.h"

#include "runtime/core/GameObject.h"

void TournamentEntryView::SetLeaveShown(bool shown)
{
    if (Runtime::GameObject* leave = _leaveButton.Get())
        leave->SetActive(shown);
}
