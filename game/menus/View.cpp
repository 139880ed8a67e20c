/*
 * Shows and hides a screen element by switching its direct children, running the open or close
 * hooks around the switch and the caller's callback last. All of it happens within the one
 * SetActive call.
 */
#include "game/menus/View.h"

#include "runtime/core/GameObject.h"

namespace Hollowpine::Core::Architecture
{

bool View::IsActive() const
{
    // Reads each child's own flag, so an inactive parent further up does not matter; with no
    // children the answer is false.
    const Runtime::Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        if (t.GetChild(i).GetGameObject().ActiveSelf())
            return true;
    return false;
}

void View::SetChildrenActive(bool value)
{
    Runtime::Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        t.GetChild(i).GetGameObject().SetActive(value);
    OnSetActive.Raise(*this, SetActiveEventArgs{value});
}

void View::SetActive(bool value, ViewCallback callback, AnimationCallbackType)
{
    _callback = std::move(callback);
    _isOpened = false;
    if (value)
    {
        // The children are active before StartOpening runs, and IsOpened is already true when
        // Opened runs.
        SetChildrenActive(true);
        StartOpening();
        _isOpened = true;
        Opened();
    }
    else
    {
        // Both closing hooks run while the children are still active.
        StartClosing();
        Closed();
        SetChildrenActive(false);
    }
    if (_callback)
    {
        // Moved out and cleared before the call, so a callback that calls SetActive again can
        // store a new one without it being wiped afterwards.
        ViewCallback callback = std::move(_callback);
        _callback = nullptr;
        callback(*this, true);
    }
}

} // namespace Hollowpine::Core::Architecture
