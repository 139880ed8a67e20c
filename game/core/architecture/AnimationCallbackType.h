#pragma once

#include <cstdint>

namespace Hollowpine::Core::Architecture
{

// At which stages of a show or hide request its completion callback is called.
enum class AnimationCallbackType : int32_t
{
    None = 0,
    OnStartShowing = 1,
    OnEndShowing = 2,
    OnStartHiding = 4,
    OnEndHiding = 8,
};

constexpr AnimationCallbackType operator|(AnimationCallbackType a, AnimationCallbackType b)
{
    return static_cast<AnimationCallbackType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(AnimationCallbackType value, AnimationCallbackType flag)
{
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) != 0;
}
// A show request reports when showing starts, a hide request when hiding has ended.
constexpr AnimationCallbackType DefaultAnimationCallbackType =
    AnimationCallbackType::OnStartShowing | AnimationCallbackType::OnEndHiding;

} // namespace Hollowpine::Core::Architecture
