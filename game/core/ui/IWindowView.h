#pragma once

#include "game/core/architecture/IView.h"

namespace Runtime::UI
{
class Canvas;
}

namespace Hollowpine::Core::UI
{

// A window on the window manager's stack. Window views are also IView and ICloseable (WindowView
// is all three).
class IWindowView
{
public:
    virtual ~IWindowView() = default;
    // Its sibling position under the window manager.
    virtual int Index() const = 0;
    virtual bool IsCancelable() const = 0;
    virtual bool IsAdditive() const = 0;
    virtual bool ShowClosingLayer() const = 0;
    virtual void SetActive(bool value, bool handleFocus, Architecture::ViewCallback callback,
                           Architecture::AnimationCallbackType animationCallbackType) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual Runtime::UI::Canvas& GetCanvas() = 0;
};

} // namespace Hollowpine::Core::UI
