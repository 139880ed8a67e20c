#pragma once

#include "game/core/architecture/View.h"
#include "game/core/ui/ICloseable.h"
#include "game/core/ui/IWindowView.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Canvas.h"

namespace Hollowpine::Core::UI
{

// A full screen or pop-up kept on the window manager's stack, drawn on its own canvas whose sort
// order the manager sets. Additive windows open over the focused one without hiding it; cancelable
// ones may be closed by the back key, the dimming layer or Close, and let others open over them.
class WindowView : public Architecture::View, public IWindowView, public ICloseable
{
public:
    using View::SetActive;

    int Index() const override;
    // Hiding with handleFocus first pops the focus stack; showing with it pushes the window after.
    void SetActive(bool value, bool handleFocus, Architecture::ViewCallback callback,
                   Architecture::AnimationCallbackType animationCallbackType) override;
    void SetActive(bool value, Architecture::ViewCallback callback,
                   Architecture::AnimationCallbackType animationCallbackType) override
    {
        SetActive(value, true, std::move(callback), animationCallbackType);
    }
    // Asks the window manager to open this window.
    void Open() override;
    // Its own canvas, set to override sorting; one is added (with an error logged) when missing.
    Runtime::UI::Canvas& GetCanvas() override;
    // Closes the focused window if this one may be closed (focused and cancelable).
    void Close() override;
    bool IsAdditive() const override { return _additive; }
    bool IsCancelable() const override { return _cancelable; }
    bool ShowClosingLayer() const override { return _showClosingLayer; }

    void SetAdditive(bool value) { _additive = value; }
    void SetCancelable(bool value) { _cancelable = value; }
    void SetShowClosingLayer(bool value) { _showClosingLayer = value; }

private:
    bool _additive = false;
    bool _cancelable = false;
    bool _showClosingLayer = true;
    Runtime::Ref<Runtime::UI::Canvas> _canvas;
};

} // namespace Hollowpine::Core::UI
