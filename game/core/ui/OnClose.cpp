/*
 * Passes the request on to FocusManager, which does nothing when no entry is active.
 */
#include "game/core/ui/OnClose.h"

#include "game/core/ui/FocusManager.h"

namespace Hollowpine::Core::UI
{

void OnClose::OnPointerClick(int button)
{
    if (button == 0)
        Action();
}

void OnClose::Action()
{
    FocusManager::Close();
}

} // namespace Hollowpine::Core::UI
