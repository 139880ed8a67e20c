#pragma once

#include "runtime/ui/EventData.h"

#include <string_view>

namespace Runtime::UI
{

// Interfaces a component implements to receive interface events. The event system looks for the
// nearest enabled component with the interface on the hit object or its parents (pointer events), or
// on the selected object (keys, text, navigation).
class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Down and up on the same object.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler
{
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler
{
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class IMoveHandler
{
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& data) = 0;
};
// Return / game-pad A on the selected object.
class ISubmitHandler
{
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
// Escape / game-pad B on the selected object; true when it used the key (an editing field), so no
// "back" is raised.
class ICancelHandler
{
public:
    virtual ~ICancelHandler() = default;
    virtual bool OnCancel() = 0;
};
// Keys and typed text for the selected object before navigation sees them (a text field while editing).
class IKeyHandler
{
public:
    virtual ~IKeyHandler() = default;
    // True when the key was used (navigation and submit then skip it).
    virtual bool OnKey(std::string_view key, bool shift, bool ctrl) = 0;
    virtual void OnText(std::string_view utf8) = 0;
};

} // namespace Runtime::UI
