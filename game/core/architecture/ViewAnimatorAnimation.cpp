/*
 * Turns show and hide requests into animator triggers; the stages are reported later, not from
 * SetActive.
 */
#include "game/core/architecture/ViewAnimatorAnimation.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/Animator.h"

namespace Hollowpine::Core::Architecture
{

void ViewAnimatorAnimation::Awake()
{
    // An animator assigned beforehand wins over the one on the object.
    if (!_animator)
        _animator = GetComponent<Runtime::UI::Animator>();
}

void ViewAnimatorAnimation::SetActive(bool value)
{
    if (Runtime::UI::Animator* animator = _animator.Get())
        animator->SetTrigger(value ? _showTriggerName : _hideTriggerName);
}

} // namespace Hollowpine::Core::Architecture
