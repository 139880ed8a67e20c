#pragma once

#include "game/core/architecture/View.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/interface/TextBuffer.h"
#include "runtime/ui/Image.h"

#include <array>
#include <vector>

class INitroMultiplierView
{
public:
    virtual ~INitroMultiplierView() = default;
    virtual void SetValue(int value) = 0;
    virtual void SetProgress(float progress) = 0;
    virtual void ShowNitroIncrement(float increment) = 0;
    virtual void ResetMultiplier() = 0;
};

// The nitro fill multiplier: its number, a fill running towards the next step, and "+N" pop-ups
// for every claim, taken from a fixed pool.
class NitroMultiplierView : public Hollowpine::Core::Architecture::View, public INitroMultiplierView
{
public:
    static constexpr size_t PoolSize = 10;
    static constexpr float IncrementSeconds = 2.0f;
    static constexpr float SecondsPerStep = 1.6666666f;
    static constexpr float LongestAnimation = 0.25f;

    struct Effects
    {
        Hollowpine::Core::Tween2::TweenPlayer* Increase = nullptr;
        Hollowpine::Core::Tween2::TweenPlayer* Decrease = nullptr;
        Hollowpine::Core::Tween2::TweenPlayer* Reset = nullptr;
    };
    // increments: the pool's texts, hidden, under the increments' parent.
    void SetWidgets(Runtime::UI::Text* valueText, Runtime::UI::Image* progress, Effects effects,
                    const std::vector<Runtime::UI::Text*>& increments);

    void SetValue(int value) override;
    void SetProgress(float progress) override;
    void ShowNitroIncrement(float increment) override;
    void ResetMultiplier() override { Play(_multiplierResetEffect); }
    void Update() override;

    float ProgressValue() const { return _progressValue; }

private:
    struct Increment
    {
        TextBuffer Text;
        float ShownFor = -1.0f; // below 0 while in the pool
    };
    static void Play(const Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer>& effect);
    void SetFill(float progressValue);

    TextBuffer _valueText;
    Runtime::Ref<Runtime::UI::Image> _progress;
    Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer> _multiplierIncreaseEffect;
    Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer> _multiplierDecreaseEffect;
    Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer> _multiplierResetEffect;
    std::array<Increment, PoolSize> _increments;
    size_t _incrementCount = 0;
    int _value = 1;
    float _progressValue = 1.0f;
    // The running progress animation: from, to, elapsed and length; none while length is 0.
    float _animationFrom = 0.0f;
    float _animationTo = 0.0f;
    float _animationElapsed = 0.0f;
    float _animationLength = 0.0f;
};
