#pragma once

#include "game/core/tween/Tween.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <vector>

namespace Hollowpine::Core::Tween2
{

// Plays a group of tweens together: each operation goes to every member that still exists, in order.
class TweenPlayer : public Runtime::Component, public IPlayable
{
public:
    void SetGroup(std::vector<Runtime::Ref<Tween>> group) { _group = std::move(group); }
    const std::vector<Runtime::Ref<Tween>>& Group() const { return _group; }

    void StartAnimation(bool reverse) override;
    void PauseAnimation() override;
    void StopAnimation() override;
    void StopAnimationAtTheEnd() override;
    // Sets every member's play direction without starting it (what the stops land on follows it).
    void SetReverse(bool reverse);

private:
    template <class F> void ForEach(F&& f);

    std::vector<Runtime::Ref<Tween>> _group;
};

} // namespace Hollowpine::Core::Tween2
