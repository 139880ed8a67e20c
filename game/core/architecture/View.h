#pragma once

#include "game/core/architecture/IView.h"
#include "game/core/architecture/ViewBaseAnimation.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace Hollowpine::Core::Architecture
{

// The widget side of a screen element. Its own object always stays active: "shown" means its direct
// children are active. With a ViewBaseAnimation it shows and hides through it, stage by stage;
// without one, at once.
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
    // With an animation the callback is called at the stages the type selects; without one, once
    // with (view, true) whatever the type.
    void SetActive(bool value, ViewCallback callback, AnimationCallbackType animationCallbackType) override;

    ViewBaseAnimation* GetViewAnimation() const { return _viewAnimation.Get(); }
    void SetViewAnimation(ViewBaseAnimation* animation) { _viewAnimation = animation; }

    void Opened() override {}
    void Closed() override {}
    void StartOpening() override {}
    void StartClosing() override {}

    Runtime::Event<View&, const SetActiveEventArgs&> OnSetActive;

private:
    void SetChildrenActive(bool value);
    void Report(AnimationCallbackType type, AnimationCallbackType stage, bool value);

    Runtime::Ref<ViewBaseAnimation> _viewAnimation;
    ViewCallback _callback;
    bool _isOpened = false;
};

} // namespace Hollowpine::Core::Architecture
