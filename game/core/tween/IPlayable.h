#pragma once

namespace Hollowpine::Core::Tween2
{

// Something that plays over time and can be started, paused and stopped: a tween or a group of them.
class IPlayable
{
public:
    virtual ~IPlayable() = default;
    virtual void StartAnimation(bool reverse) = 0;
    virtual void PauseAnimation() = 0;
    virtual void StopAnimation() = 0;
    virtual void StopAnimationAtTheEnd() = 0;
};

} // namespace Hollowpine::Core::Tween2
