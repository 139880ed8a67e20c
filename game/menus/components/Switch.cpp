#include "game/menus/components/Switch.h"

#include "runtime/ui/Button.h"

void Switch::Awake()
{
    if (Runtime::UI::Button* button = GetComponent<Runtime::UI::Button>())
        _button = button->onClick.SubscribeScoped([this] { UI_OnButtonClicked(); });
}

void Switch::SetState(bool newState, bool animate)
{
    _state = newState;
    auto* tween = _tween.Get();
    if (!tween)
        return;
    if (animate)
    {
        tween->StartAnimation(!newState);
        return;
    }
    // Stopping lands on the end of the direction last played; forwards, that is on's pose for
    // StopAnimation and off's for StopAnimationAtTheEnd, whatever was animated before.
    tween->SetReverse(false);
    if (newState)
        tween->StopAnimation();
    else
        tween->StopAnimationAtTheEnd();
}

void Switch::UI_OnButtonClicked()
{
    SetState(!_state, false);
    _onChangeState.Raise(_state);
}
