#pragma once

#include "game/core/tween/TweenPlayer.h"
#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

// A button that shows a spinning tween while its request runs; the button's own look (if set) is
// hidden meanwhile.
class LoadingButton : public Runtime::Component
{
public:
    void SetTween(Hollowpine::Core::Tween2::TweenPlayer* tween) { _tween = tween; }
    void SetButtonStateOrig(Runtime::GameObject* look) { _buttonStateOrig = look; }
    bool IsLoading() const { return _loading; }
    void SetLoading(bool enabled);

private:
    Runtime::Ref<Hollowpine::Core::Tween2::TweenPlayer> _tween;
    Runtime::Ref<Runtime::GameObject> _buttonStateOrig;
    bool _loading = false;
};
