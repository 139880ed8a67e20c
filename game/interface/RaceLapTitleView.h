#pragma once

#include "game/core/architecture/View.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/interface/TextBuffer.h"

class IRaceLapTitleView
{
public:
    virtual ~IRaceLapTitleView() = default;
    virtual void SetLapCount(int lapCount) = 0;
    virtual void SetCurrentLap(int currentLap) = 0;
};

// The big "LAP 2" / "FINAL LAP" / "FINISH" title, shown a while after a lap is completed.
class RaceLapTitleView : public Hollowpine::Core::Architecture::View, public IRaceLapTitleView
{
public:
    static constexpr float UpdateDelay = 5.0f;

    // shownSeconds: how long the title stays up (its show animation's length).
    void SetWidgets(Runtime::UI::Text* text, Hollowpine::Core::Tween2::TweenPlayer* showTween,
                    float shownSeconds)
    {
        _text = TextBuffer(text);
        _showTween = showTween;
        _shownSeconds = shownSeconds;
    }

    void SetLapCount(int lapCount) override { _lapCount = lapCount; }
    void SetCurrentLap(int currentLap) override;
    void Update() override;

    // The title for the lap after `next` - 1 was completed.
    static void TitleFor(int next, int lapCount, TextBuffer& text);

private:
    void ShowTitle();

    TextBuffer _text;
    Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer> _showTween;
    float _shownSeconds = 2.0f;
    int _lapCount = 1;
    int _nextLap = 1;
    float _updateIn = -1.0f;
    float _hideIn = -1.0f;
};
