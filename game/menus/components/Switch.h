#pragma once

#include "game/core/tween/TweenPlayer.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

// An on/off switch whose knob and colours are a tween: on is the tween's end pose, off its start.
// A click on its button (same object) flips it at once and reports the new state.
class Switch : public Runtime::Component
{
public:
    void SetTween(Hollowpine::Core::Tween2::TweenPlayer* tween) { _tween = tween; }
    bool State() const { return _state; }
    Runtime::Event<bool>& OnChangeState() { return _onChangeState; }

    void SetState(bool newState, bool animate);
    void UI_OnButtonClicked();

    void Awake() override;

private:
    Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer> _tween;
    bool _state = false;
    Runtime::Event<bool> _onChangeState;
    Runtime::ScopedSubscription _button;
};
