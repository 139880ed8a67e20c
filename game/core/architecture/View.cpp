/*
 * Shows and hides a view by switching its child objects, leaving the view's own object alone. With
 * an animation, SetActive only installs four actions and starts it; the animation then drives the
 * opening and closing steps through them. Without one, the same steps run at once, inside the
 * call. Both paths share a single callback slot, which each new request overwrites.
 */
#include "game/core/architecture/View.h"

#include "runtime/core/GameObject.h"

namespace Hollowpine::Core::Architecture
{

// One child switched on is enough; a view without children counts as inactive.
bool View::IsActive() const
{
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
    // Raised after the loop, so listeners find all children already switched.
    OnSetActive.Raise(*this, SetActiveEventArgs{value});
}

// Calls back only for stages included in the requested type. The callback stays stored, so one
// request can report several stages.
void View::Report(AnimationCallbackType type, AnimationCallbackType stage, bool value)
{
    if (!HasFlag(type, stage) || !_callback)
        return;
    // A copy: the callback may start the next request.
    ViewCallback callback = _callback;
    callback(*this, value);
}

void View::SetActive(bool value, ViewCallback callback, AnimationCallbackType type)
{
    _callback = std::move(callback);
    // Stays false until showing has finished, and throughout hiding.
    _isOpened = false;
    if (ViewBaseAnimation* animation = _viewAnimation.Get())
    {
        // Each action checks the view still exists: an animation may outlive it.
        Runtime::Ref<View> self(this);
        animation->StartShowing = [self, type]
        {
            if (View* v = self.Get())
            {
                // Children come on first, so the callback and StartOpening work with active
                // objects.
                v->SetChildrenActive(true);
                v->Report(type, AnimationCallbackType::OnStartShowing, true);
                v->StartOpening();
            }
        };
        animation->EndShowing = [self, type]
        {
            if (View* v = self.Get())
            {
                v->Report(type, AnimationCallbackType::OnEndShowing, true);
                // Set before Opened, so that step already sees the view as opened.
                v->_isOpened = true;
                v->Opened();
            }
        };
        animation->StartHiding = [self, type]
        {
            if (View* v = self.Get())
            {
                v->Report(type, AnimationCallbackType::OnStartHiding, false);
                v->StartClosing();
            }
        };
        animation->EndHiding = [self, type]
        {
            if (View* v = self.Get())
            {
                v->Report(type, AnimationCallbackType::OnEndHiding, true);
                v->Closed();
                // Children go off last, so they are still active while the callback and Closed
                // run.
                v->SetChildrenActive(false);
            }
        };
        animation->SetActive(value);
        return;
    }
    if (value)
    {
        SetChildrenActive(true);
        StartOpening();
        _isOpened = true;
        Opened();
    }
    else
    {
        StartClosing();
        Closed();
        SetChildrenActive(false);
    }
    if (_callback)
    {
        // Moved out and cleared before the call, so a SetActive made inside the callback can store
        // its own without losing it. This path ignores type and reports once, at the end.
        ViewCallback callback = std::move(_callback);
        _callback = nullptr;
        callback(*this, true);
    }
}

} // namespace Hollowpine::Core::Architecture
