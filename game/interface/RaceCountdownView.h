/*
 * Lets a presenter drive the countdown text through an interface, without knowing the widgets
 * behind it. SetWidgets has to come first, since the texts go through the buffer it fills and the
 * pop comes from the tween it stores.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/interface/TextBuffer.h"

class IRaceCountdownView
{
public:
    virtual ~IRaceCountdownView() = default;
    virtual void SetTime(int time) = 0;
    virtual void SetGO() = 0;
    virtual void Reset() = 0;
    virtual void SetFinish() = 0;
};

// "3", "2", "1", "GO!" in the middle of the screen, each with its pop.
class RaceCountdownView : public Hollowpine::Core::Architecture::View, public IRaceCountdownView
{
public:
    void SetWidgets(Runtime::UI::Text* timeText, Hollowpine::Core::Tween2::TweenPlayer* tween)
    {
        _timeText = TextBuffer(timeText);
        _tween = tween;
    }

    void SetTime(int time) override;
    void SetGO() override;
    // Blanks the text without calling Play, so clearing causes no pop.
    void Reset() override { _timeText.Set({}); }
    void SetFinish() override;

private:
    void Play();

    TextBuffer _timeText;
    Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer> _tween;
};
