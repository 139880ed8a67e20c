/*
 * Turns pointer events on a button into a live preview and one stored edit. A press reports the
 * button's object name to the layout, a drag only moves the rect, and the end of the drag hands
 * the final position to the layout. Drag and end have no effect unless the begin step succeeded,
 * since it records the start values they need.
 */
#include "game/controls/LayoutEditHandle.h"

#include "game/controls/EditableOnScreenLayout.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/EventData.h"
#include "runtime/ui/RectTransform.h"

void LayoutEditHandle::SetLayout(EditableOnScreenLayout* layout)
{
    _layout = layout;
}

bool LayoutEditHandle::PointerInLayout(Runtime::Vector2 screen, Runtime::Vector2& local) const
{
    const Runtime::Transform* parent = GetTransform().Parent();
    const Runtime::UI::Canvas* canvas = parent ? Runtime::UI::RootCanvasOf(*parent) : nullptr;
    Runtime::UI::CanvasView view;
    return canvas && Runtime::UI::GetCanvasView(*canvas, view) &&
           Runtime::UI::ScreenToLocalPoint(view, *parent, screen, local);
}

void LayoutEditHandle::OnPointerDown(Runtime::UI::PointerEventData&)
{
    if (EditableOnScreenLayout* layout = _layout.Get())
        layout->Pick(GetGameObject().Name());
}

void LayoutEditHandle::OnBeginDrag(Runtime::UI::PointerEventData& data)
{
    auto* rect = GetComponent<Runtime::UI::RectTransform>();
    // From where the press was: the drag begins only once the pointer has travelled a little.
    _dragging = rect && PointerInLayout(data.pressPosition, _startPointer);
    if (_dragging)
        _startPosition = rect->AnchoredPosition();
}

void LayoutEditHandle::OnDrag(Runtime::UI::PointerEventData& data)
{
    Runtime::Vector2 local;
    auto* rect = GetComponent<Runtime::UI::RectTransform>();
    // Adding the pointer's travel keeps the button from jumping to the pointer: start (100, 50),
    // pointer from (10, 10) to (30, 5), gives (120, 45).
    if (_dragging && rect && PointerInLayout(data.position, local))
        rect->SetAnchoredPosition(_startPosition + (local - _startPointer));
}

void LayoutEditHandle::OnEndDrag(Runtime::UI::PointerEventData& data)
{
    // Applies the release point first, so the stored position includes the last bit of travel.
    OnDrag(data);
    auto* rect = GetComponent<Runtime::UI::RectTransform>();
    EditableOnScreenLayout* layout = _layout.Get();
    if (_dragging && rect && layout)
        layout->Move(GetGameObject().Name(), rect->AnchoredPosition());
    _dragging = false;
}
