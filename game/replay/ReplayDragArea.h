#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/EventHandlers.h"

#include "game/replay/ReplayCamera.h"

// A screen area that turns the orbit camera while the pointer drags over it.
class ReplayDragArea : public Runtime::Component,
                       public Runtime::UI::IBeginDragHandler,
                       public Runtime::UI::IDragHandler
{
public:
    void SetCamera(ReplayCamera* camera);

    void OnBeginDrag(Runtime::UI::PointerEventData&) override {}
    void OnDrag(Runtime::UI::PointerEventData& data) override;

private:
    Runtime::Ref<ReplayCamera> _camera;
};
