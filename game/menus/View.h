#pragma once

#include "game/menus/IView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"

namespace Hollowpine::Core::Architecture
{

// The widget side of a screen element. Its own object always stays active: "shown" means its direct
// children are active. Shows and hides at once (no show/hide animation is attached in this build).
class View : public Runtime::Component, public IView
{
public:
    Runtime::Transform& CachedTransform() override { return GetTransform(); }
    // True when at least one direct child is active.
    bool IsActive() const override;
    bool IsOpened() const override { return _isOpened; }

    void SetActive(bool value) override { SetActive(value, nullptr); }
    void SetActive(bool value, ViewCallback callback) override
    {
        SetActive(value, std::move(callback), DefaultAnimationCallbackType);
    }
    // Without an animation the callback, if any, is called once with (view, true) whatever the type.
    void SetActive(bool value, ViewCallback callback, AnimationCallbackType animationCallbackType) override;

    void Opened() override {}
    void Closed() override {}
    void StartOpening() override {}
    void StartClosing() override {}

    Runtime::Event<View&, const SetActiveEventArgs&> OnSetActive;

private:
    void SetChildrenActive(bool value);

    ViewCallback _callback;
    bool _isOpened = false;
};

} // namespace Hollowpine::Core::Architecture
