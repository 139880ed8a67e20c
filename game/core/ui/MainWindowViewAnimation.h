#pragma once

#include "game/core/architecture/ViewBaseAnimation.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/math/Vector2.h"
#include "runtime/ui/RectTransform.h"

#include <vector>

// The slide of the main windows: a newly opened window enters from the right, the one it covers
// leaves to the left, a closing window leaves to the right and the uncovered one re-enters from the
// left. Each target is staggered by `_durationDiff` and eased with smoothstep. Targets are the
// window's provider list, else its direct children; their resting places are their positions when
// first captured.
class MainWindowViewAnimation : public Hollowpine::Core::Architecture::ViewBaseAnimation
{
public:
    enum class AnimationDirection
    {
        FromLeftToCenter = 0,
        FromCenterToLeft = 1,
        FromRightToCenter = 2,
        FromCenterToRight = 3,
    };

    void SetActive(bool value) override;

    void SetDuration(float seconds) { _duration = seconds; }
    void SetDurationDiff(float seconds) { _durationDiff = seconds; }
    void SetIgnoreTimeScale(bool value) { _ignoreTimeScale = value; }
    // The direction of the slide running or run last.
    AnimationDirection LastDirection() const { return _direction; }

private:
    Runtime::Routine Show();
    Runtime::Routine Hide();
    Runtime::Routine Move();
    Hollowpine::Core::UI::WindowView* Window();
    void CaptureTargets();

    float _duration = 0.3f;
    float _durationDiff = 0.03f;
    bool _ignoreTimeScale = false;
    bool _captured = false;
    std::vector<Runtime::Ref<Runtime::UI::RectTransform>> _cachedTargets;
    std::vector<Runtime::Vector2> _cachedDefaultAnchoredPositions;
    Runtime::Ref<Hollowpine::Core::UI::WindowView> _windowView;
    AnimationDirection _direction = AnimationDirection::FromRightToCenter;
    Runtime::RoutineHandle _routine;
};
