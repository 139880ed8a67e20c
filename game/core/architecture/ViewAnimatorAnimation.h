#pragma once

#include "game/core/architecture/ViewBaseAnimation.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Animator.h"

#include <string>

namespace Hollowpine::Core::Architecture
{

// Shows and hides by firing a trigger of an animation-state machine. The machine's states report the
// stages: their events call DoStartShowing, DoEndShowing, DoStartHiding and DoEndHiding.
class ViewAnimatorAnimation : public ViewBaseAnimation
{
public:
    void Awake() override;
    void SetActive(bool value) override;

    Runtime::UI::Animator* GetAnimator() const { return _animator.Get(); }
    void SetAnimator(Runtime::UI::Animator* animator) { _animator = animator; }
    void SetShowTriggerName(std::string name) { _showTriggerName = std::move(name); }
    void SetHideTriggerName(std::string name) { _hideTriggerName = std::move(name); }

private:
    std::string _showTriggerName = "Show";
    std::string _hideTriggerName = "Hide";
    Runtime::Ref<Runtime::UI::Animator> _animator;
};

} // namespace Hollowpine::Core::Architecture
