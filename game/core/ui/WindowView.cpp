/*
 * Shows and hides one window and keeps the focus stack in step with it. Open and Close hand over
 * to the WindowManager, which comes back through SetActive and GetCanvas to show, hide and order
 * the window.
 */
#include "game/core/ui/WindowView.h"

#include "game/core/ui/FocusManager.h"
#include "game/core/ui/WindowManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Canvas.h"

namespace Hollowpine::Core::UI
{

int WindowView::Index() const
{
    return GetTransform().SiblingIndex();
}

void WindowView::SetActive(bool value, bool handleFocus, Architecture::ViewCallback callback,
                           Architecture::AnimationCallbackType animationCallbackType)
{
    // Popped before hiding, so the hide callback finds the stack without this window. Unregister
    // is not told which entry to remove, so this window must be the top one.
    if (!value && handleFocus)
        FocusManager::Unregister();
    View::SetActive(value, std::move(callback), animationCallbackType);
    if (value && handleFocus)
        FocusManager::Register(*this);
}

void WindowView::Open()
{
    if (WindowManager* manager = WindowManager::Instance())
        manager->OpenWindow(*this);
    // Clearing the interface's selection waits for the event system (pointer and navigation).
}

Runtime::UI::Canvas& WindowView::GetCanvas()
{
    // Found once and kept; the lookup below runs again only while the ref is empty.
    if (Runtime::UI::Canvas* canvas = _canvas.Get())
        return *canvas;
    Runtime::UI::Canvas* canvas = GetComponent<Runtime::UI::Canvas>();
    if (!canvas)
    {
        Runtime::Log::Error("Window " + GetGameObject().Name() + " is missing Canvas component.");
        canvas = &GetGameObject().AddComponent<Runtime::UI::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    _canvas = canvas;
    return *canvas;
}

void WindowView::Close()
{
    WindowManager* manager = WindowManager::Instance();
    // CanCloseWindow confirms that this window is the focused one, so CloseFocusedWindow cannot
    // hit another; on a covered window the call does nothing.
    if (manager && manager->CanCloseWindow(*this))
        manager->CloseFocusedWindow();
}

} // namespace Hollowpine::Core::UI
