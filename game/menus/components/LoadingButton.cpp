/*
 * Swaps the button's own look for a playing tween and back; the loading flag is stored first, so
 * it changes even with no tween.
 */
#include "game/menus/components/LoadingButton.h"

void LoadingButton::SetLoading(bool enabled)
{
    _loading = enabled;
    if (Runtime::GameObject* look = _buttonStateOrig.Get())
        look->SetActive(!enabled);
    auto* tween = _tween.Get();
    if (!tween)
        return;
    if (enabled)
    {
        tween->GetGameObject().SetActive(true);
        tween->StartAnimation(false);
    }
    else
    {
        tween->StopAnimation();
        tween->GetGameObject().SetActive(false);
    }
}
