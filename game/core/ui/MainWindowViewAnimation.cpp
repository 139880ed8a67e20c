/*
 * Slides a window's rectangles sideways between their resting places and a point off to one side.
 * SetActive chooses the direction from the focus stack and starts Show or Hide as a routine. Each
 * of these waits a frame, captures the targets if that hasn't been done, and awaits Move between
 * its start and end notifications. Only one routine runs at a time, since all of them write the
 * same positions.
 */
#include "game/core/ui/MainWindowViewAnimation.h"

#include "game/core/ui/FocusManager.h"
#include "game/core/ui/IMainWindowAnimTargetProvider.h"
#include "game/core/ui/WindowView.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Mathf.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

using Hollowpine::Core::UI::FocusManager;
using Hollowpine::Core::UI::WindowView;

namespace
{
// Added to each target's resting x, in local units, for the far end of the slide.
constexpr float Offset = 3000.0f;
} // namespace

WindowView* MainWindowViewAnimation::Window()
{
    if (!_windowView)
        _windowView = GetComponent<WindowView>();
    return _windowView.Get();
}

void MainWindowViewAnimation::SetActive(bool value)
{
    WindowView* window = Window();
    // Being on the stack tells covering from closing, so the caller's order matters: a new window
    // must be shown before it is registered, and a closing one unregistered before it is hidden.
    // Otherwise the slide goes to the wrong side.
    const bool inFocus = window && FocusManager::Contains(*window);
    if (value)
        _direction = inFocus ? AnimationDirection::FromLeftToCenter : AnimationDirection::FromRightToCenter;
    else
        _direction = inFocus ? AnimationDirection::FromCenterToLeft : AnimationDirection::FromCenterToRight;
    // A new request replaces a slide still running: two would fight over the same targets. The
    // interrupted request's end stage never comes; its canvas is shown again if it was held back.
    if (IsRoutineRunning(_routine))
    {
        StopRoutine(_routine);
        if (window)
            window->GetCanvas().SetEnabled(true);
    }
    _routine = StartRoutine(value ? Show() : Hide());
}

Runtime::Routine MainWindowViewAnimation::Show()
{
    DoStartShowing();
    // One frame hidden, so the targets are laid out before they are first seen.
    Runtime::UI::Canvas* canvas = Window() ? &Window()->GetCanvas() : nullptr;
    if (canvas)
        canvas->SetEnabled(false);
    co_await Runtime::NextFrame();
    if (canvas)
        canvas->SetEnabled(true);
    CaptureTargets();
    co_await Move();
    DoEndShowing();
}

Runtime::Routine MainWindowViewAnimation::Hide()
{
    DoStartHiding();
    co_await Runtime::NextFrame();
    CaptureTargets();
    co_await Move();
    DoEndHiding();
}

void MainWindowViewAnimation::CaptureTargets()
{
    // Captured once only: a later capture could take positions from the middle of an interrupted
    // slide as the resting places.
    if (_captured)
        return;
    _captured = true;
    if (auto* provider = dynamic_cast<IMainWindowAnimTargetProvider*>(Window()))
        _cachedTargets = provider->GetAnimationTargets();
    else
    {
        const Runtime::Transform& t = GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i)
            if (auto* rect = t.GetChild(i).GetComponent<Runtime::UI::RectTransform>())
                _cachedTargets.emplace_back(rect);
    }
    for (const auto& target : _cachedTargets)
    {
        // A missing target still gets an entry, because Move uses the same index for both lists.
        const Runtime::Vector3 p = target ? target->GetTransform().LocalPosition() : Runtime::Vector3();
        _cachedDefaultAnchoredPositions.emplace_back(p.x, p.y);
    }
}

Runtime::Routine MainWindowViewAnimation::Move()
{
    float from = 0.0f;
    float to = 0.0f;
    bool reverse = false;
    switch (_direction)
    {
    case AnimationDirection::FromLeftToCenter:
        from = -Offset;
        // Reversing the stagger lets the last target lead and the first one follow.
        reverse = true;
        break;
    case AnimationDirection::FromCenterToLeft:
        to = -Offset;
        break;
    case AnimationDirection::FromRightToCenter:
        from = Offset;
        break;
    case AnimationDirection::FromCenterToRight:
        to = Offset;
        reverse = true;
        break;
    }
    const size_t count = _cachedTargets.size();
    // The time each target has for itself, so that the last to start still ends at `_duration`.
    // With four targets, 0.3 and 0.03 give 0.21: the last starts at 0.09 and ends at 0.3.
    const float d = _duration - _durationDiff * static_cast<float>(count > 0 ? count - 1 : 0);
    float elapsed = 0.0f;
    // Time is added inside the loop, so the final pass runs with elapsed beyond `_duration`; for a
    // positive `d` this clamps t to 1 and puts targets exactly at their end. Disabling the
    // component ends the slide where it is.
    while (Enabled() && elapsed <= _duration)
    {
        elapsed += _ignoreTimeScale ? Runtime::Time::UnscaledDeltaTime() : Runtime::Time::DeltaTime();
        for (size_t i = 0; i < count; ++i)
        {
            Runtime::UI::RectTransform* target = _cachedTargets[i].Get();
            // A target destroyed during the slide is skipped; the others keep their stagger.
            if (!target)
                continue;
            const float k = static_cast<float>(reverse ? count - 1 - i : i);
            const float start = _durationDiff * k;
            // A run time of zero or less jumps each target once its stagger has passed.
            const float t =
                d > 0.0f ? Runtime::Mathf::Clamp01((elapsed - start) / d) : (elapsed >= start ? 1.0f : 0.0f);
            // Smoothstep: t = 0.25 gives 0.15625, so a target entering from 3000 is then 2531.25
            // from rest.
            const float e = t * t * (3.0f - 2.0f * t);
            const Runtime::Vector2 rest = _cachedDefaultAnchoredPositions[i];
            Runtime::Transform& transform = target->GetTransform();
            const Runtime::Vector3 p = transform.LocalPosition();
            // y returns to its resting value each frame, while z keeps whatever it currently is.
            transform.SetLocalPosition({from + (to - from) * e + rest.x, rest.y, p.z});
        }
        co_await Runtime::NextFrame();
    }
}
