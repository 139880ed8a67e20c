/*
 * Turns the UI system's pointer callbacks into two plain events, so that other code can subscribe
 * without being a pointer handler itself.
 */
#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/ui/EventHandlers.h"

// Reports a pointer pressing and releasing its object (hold-to-act controls).
class ClickHandler : public Runtime::Component,
                     public Runtime::UI::IPointerDownHandler,
                     public Runtime::UI::IPointerUpHandler
{
public:
    Runtime::Event<> OnDown;
    Runtime::Event<> OnUp;

    // The pointer data is dropped, so subscribers do not learn which pointer pressed or where.
    void OnPointerDown(Runtime::UI::PointerEventData&) override { OnDown.Raise(); }
    void OnPointerUp(Runtime::UI::PointerEventData&) override { OnUp.Raise(); }
};
