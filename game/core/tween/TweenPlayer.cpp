/*
 * Passes each command to the group as a small lambda given to ForEach, which skips members whose
 * reference no longer yields a tween.
 */
#include "game/core/tween/TweenPlayer.h"

namespace Hollowpine::Core::Tween2
{

// Starting a member raises its start event inside this loop, so a handler must not replace this
// player's group.
template <class F> void TweenPlayer::ForEach(F&& f)
{
    for (const Runtime::Ref<Tween>& member : _group)
        if (Tween* tween = member.Get())
            f(*tween);
}

void TweenPlayer::StartAnimation(bool reverse)
{
    // Each tween decides for itself: a paused member resumes where it was, while the others begin
    // again.
    ForEach([reverse](Tween& t) { t.StartAnimation(reverse); });
}
void TweenPlayer::PauseAnimation()
{
    ForEach([](Tween& t) { t.PauseAnimation(); });
}
void TweenPlayer::StopAnimation()
{
    ForEach([](Tween& t) { t.StopAnimation(); });
}
void TweenPlayer::SetReverse(bool reverse)
{
    ForEach([reverse](Tween& t) { t.SetReverse(reverse); });
}
void TweenPlayer::StopAnimationAtTheEnd()
{
    ForEach([](Tween& t) { t.StopAnimationAtTheEnd(); });
}

} // namespace Hollowpine::Core::Tween2
