/*
 * Shows a multiplier as a number, a moving fill and short-lived pop-ups. SetValue stores the whole
 * number, SetProgress adds the fraction to it and sets up an animation, and Update advances that
 * animation and ages the pop-ups. SetWidgets has to run first, as it supplies the texts, image and
 * effects the rest works on.
 */
#include "game/interface/NitroMultiplierView.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

#include <algorithm>
#include <cmath>

void NitroMultiplierView::SetWidgets(Runtime::UI::Text* valueText, Runtime::UI::Image* progress,
                                     Effects effects, const std::vector<Runtime::UI::Text*>& increments)
{
    _valueText = TextBuffer(valueText);
    _progress = progress;
    _multiplierIncreaseEffect = effects.Increase;
    _multiplierDecreaseEffect = effects.Decrease;
    _multiplierResetEffect = effects.Reset;
    // Texts beyond PoolSize are ignored, which keeps the loops over the fixed array in range.
    _incrementCount = std::min(increments.size(), PoolSize);
    for (size_t i = 0; i < _incrementCount; ++i)
        _increments[i] = Increment{TextBuffer(increments[i]), -1.0f};
}

void NitroMultiplierView::Play(const Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer>& effect)
{
    if (auto* player = effect.Get())
        player->StartAnimation(false);
}

void NitroMultiplierView::SetValue(int value)
{
    _valueText.Format("%d", value);
    // The stored number starts at 1, so a first value of 1 plays no effect.
    if (value > _value)
        Play(_multiplierIncreaseEffect);
    else if (value < _value)
        Play(_multiplierDecreaseEffect);
    _value = value;
}

void NitroMultiplierView::SetFill(float progressValue)
{
    // Only the fraction is drawn, so an animation from 2.9 to 3.1 fills up, wraps at 3 and goes on
    // from empty.
    if (Runtime::UI::Image* image = _progress.Get())
        image->SetFillAmount(progressValue - std::floor(progressValue));
}

void NitroMultiplierView::SetProgress(float progress)
{
    // Whole steps and fraction share one scale, so crossing a step is a small move: 2 with 0.75 is
    // 2.75.
    const float target = static_cast<float>(_value) + progress;
    if (target == _progressValue)
        return;
    _animationLength = 0.0f;
    const float difference = std::fabs(target - _progressValue);
    // A move that would take less than the current frame is applied directly: a difference of 0.01
    // needs about 0.017 s, less than a 0.02 s frame. A target of exactly 1 also skips the
    // animation.
    if (target == 1.0f || Runtime::Time::DeltaTime() > difference * SecondsPerStep)
    {
        _progressValue = target;
        if (Runtime::UI::Image* image = _progress.Get())
            image->SetFillAmount(progress);
        return;
    }
    // A new target in mid-animation starts from the value reached so far, so the fill does not
    // jump.
    _animationFrom = _progressValue;
    _animationTo = target;
    _animationElapsed = 0.0f;
    // A difference of 0.1 takes about 0.17 s; 0.5 would take 0.83 s and is cut to 0.25 s.
    _animationLength = std::min(difference * SecondsPerStep, LongestAnimation);
}

void NitroMultiplierView::ShowNitroIncrement(float increment)
{
    for (size_t i = 0; i < _incrementCount; ++i)
    {
        Increment& slot = _increments[i];
        Runtime::UI::Text* text = slot.Text.Get();
        if (slot.ShownFor >= 0.0f || !text)
            continue;
        // The cast drops the fraction, so a claim of 7.9 reads "+7".
        slot.Text.Format("+%d", static_cast<int>(increment));
        text->GetTransform().SetLocalRotation(Runtime::Quaternion::Identity());
        text->GetGameObject().SetActive(true);
        slot.ShownFor = 0.0f;
        return;
    }
    // Ten pop-ups on screen at once: one more claim shows no pop-up of its own.
}

void NitroMultiplierView::Update()
{
    const float delta = Runtime::Time::DeltaTime();
    if (_animationLength > 0.0f)
    {
        _animationElapsed += delta;
        // Capped at 1 so that a long frame ends on the target instead of passing it.
        const float t = std::min(1.0f, _animationElapsed / _animationLength);
        _progressValue = _animationFrom + (_animationTo - _animationFrom) * t;
        SetFill(_progressValue);
        if (t >= 1.0f)
            _animationLength = 0.0f;
    }
    for (size_t i = 0; i < _incrementCount; ++i)
    {
        Increment& slot = _increments[i];
        if (slot.ShownFor < 0.0f)
            continue;
        slot.ShownFor += delta;
        if (slot.ShownFor >= IncrementSeconds)
        {
            // The slot is freed even when its text is gone; ShowNitroIncrement then skips it for
            // the missing text.
            slot.ShownFor = -1.0f;
            if (Runtime::UI::Text* text = slot.Text.Get())
                text->GetGameObject().SetActive(false);
        }
    }
}
