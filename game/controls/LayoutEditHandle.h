#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Vector2.h"
#include "runtime/ui/EventHandlers.h"

#include "game/controls/EditableOnScreenLayout.h"

// Makes a button of a layout shown in the editor draggable: it follows the pointer and its new place
// is stored when the drag ends. A press picks it for the size slider.
class LayoutEditHandle : public Runtime::Component,
                         public Runtime::UI::IPointerDownHandler,
                         public Runtime::UI::IBeginDragHandler,
                         public Runtime::UI::IDragHandler,
                         public Runtime::UI::IEndDragHandler
{
public:
    void SetLayout(EditableOnScreenLayout* layout);

    void OnPointerDown(Runtime::UI::PointerEventData& data) override;
    void OnBeginDrag(Runtime::UI::PointerEventData& data) override;
    void OnDrag(Runtime::UI::PointerEventData& data) override;
    void OnEndDrag(Runtime::UI::PointerEventData& data) override;

private:
    // A screen point in the layout's space; false when its canvas is not on screen.
    bool PointerInLayout(Runtime::Vector2 screen, Runtime::Vector2& local) const;

    Runtime::Ref<EditableOnScreenLayout> _layout;
    Runtime::Vector2 _startPointer;
    Runtime::Vector2 _startPosition;
    bool _dragging = false;
};
