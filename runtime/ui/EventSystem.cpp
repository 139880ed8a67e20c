/*
 * Turns a frame's input into calls on interface components. Process takes the queued events in
 * order: pointer events are cast against the canvases from the topmost down, then drive hover,
 * press, click and drag for their pointer's slot, while keys and text go to the selected object.
 * Gamepads are polled after the queue and end in the same Move, Submit and Cancel as the keyboard.
 * Pointer state lives in the slots from one event to the next, and one selection is shared by all
 * devices. OnStart must run before Current can find the system.
 */
#include "runtime/ui/EventSystem.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/render/detail/RenderRegistry.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/EventHandlers.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/detail/UiRegistry.h"

#include <algorithm>
#include <cmath>

namespace Runtime::UI
{

namespace
{
// Climbs the parents from `of`, so an object counts as its own ancestor.
bool IsAncestorOrSelf(const GameObject& ancestor, const GameObject& of)
{
    for (const Transform* t = &of.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor)
            return true;
    return false;
}

// Sends to every enabled H on `go` (a button and a double-click detector on one object both hear
// a click). Indexed, as a handler may add components.
template <class H, class F> void ExecuteAll(GameObject& go, F&& call)
{
    // The count and the pending destruction are read again on each pass, so the loop ends once a
    // handler destroys the object.
    for (size_t i = 0; i < go.ComponentCount() && !go.IsDestroyPending(); ++i)
    {
        Component& component = go.ComponentAt(i);
        if (component.Enabled())
            if (H* handler = dynamic_cast<H*>(&component))
                call(*handler);
    }
}

// Sends to the nearest object on `go` or above with a handler; returns the object that took it.
template <class H, class F> GameObject* ExecuteUp(GameObject* go, F&& call)
{
    // Only the search climbs: once an object is found, its enabled handlers of this kind are
    // called and the parents above it hear nothing.
    GameObject* target = FindHandlerUp<H>(go);
    if (target)
        ExecuteAll<H>(*target, call);
    return target;
}

// Measured from press to press; a gap of exactly this length already starts a new count.
constexpr float DOUBLE_CLICK_SECONDS = 0.3f;
} // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem()
{
    // After an earlier shutdown _engine is null and this call returns at once.
    OnShutdown();
}

// Null before a system has started and after the registered one has shut down.
EventSystem* EventSystem::Current()
{
    detail::UiRegistry* registry = detail::UiRegistry::Find();
    return registry ? registry->eventSystem : nullptr;
}

void EventSystem::OnStart(Engine& engine)
{
    _engine = &engine;
    // The system started last takes the place of an earlier one.
    engine.State<detail::UiRegistry>().eventSystem = this;
    _canvases.reserve(16);
}

void EventSystem::OnShutdown()
{
    if (!_engine)
        return;
    // Clears the entry only while it still points here, so shutting down an older system does not
    // remove a newer one.
    if (auto* registry = _engine->FindState<detail::UiRegistry>(); registry && registry->eventSystem == this)
        registry->eventSystem = nullptr;
    _engine = nullptr;
}

void EventSystem::OnFrameBegin()
{
    Process();
}

// The queue runs strictly in order, since a press, a move and a release within one frame depend on
// the state left by the one before. Selectables are refreshed last, when hover, press and
// selection have settled for the frame.
void EventSystem::Process()
{
    Screen::Update();
    for (const InputEvent& event : InputSystem::Events().FrameEvents())
    {
        switch (event.type)
        {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove:
        case InputEventType::Wheel:
            HandlePointer(event);
            break;
        case InputEventType::KeyDown:
            HandleKey(event);
            break;
        case InputEventType::Text:
            HandleText(event);
            break;
        case InputEventType::FocusLost:
            // A press the window never sees released must not stay held.
            for (PointerSlot& slot : _pointers)
                if (slot.used && slot.data.pressed)
                    ReleasePointer(slot.data, nullptr);
            break;
        default:
            break;
        }
    }
    PollGamepads();
    if (detail::UiRegistry* registry = detail::UiRegistry::Find())
    {
        // By index: a look change may run user code that enables or disables selectables.
        for (size_t i = 0; i < registry->selectables.size(); ++i)
            registry->selectables[i]->RefreshState();
    }
}

// Finds the slot a pointer already holds, or claims a free one when `create` is set. Null when
// none is free; HandlePointer then drops the event.
EventSystem::PointerSlot* EventSystem::Slot(int pointerId, bool create)
{
    for (PointerSlot& slot : _pointers)
        if (slot.used && slot.data.pointerId == pointerId)
            return &slot;
    if (!create)
        return nullptr;
    for (PointerSlot& slot : _pointers)
    {
        if (!slot.used)
        {
            // Resets what the slot's last user left behind, such as its press, position and click
            // count.
            slot = PointerSlot{};
            slot.used = true;
            slot.data.pointerId = pointerId;
            return &slot;
        }
    }
    return nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const
{
    for (const PointerSlot& slot : _pointers)
        if (slot.used && slot.data.pointerId == pointerId)
            return &slot.data;
    return nullptr;
}

// Answers from the hover state left by the pointer's last events; no new ray is cast.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* data = Pointer(pointerId);
    return data && data->pointerEnter;
}

// Walks the canvas's tree in reverse drawing order and stops at the first graphic under the point,
// which is the one seen on top. Null when the canvas has no view or nothing is hit.
GameObject* EventSystem::RaycastCanvas(const Canvas& canvas, Vector2 screen)
{
    CanvasView view;
    if (!GetCanvasView(canvas, view))
        return nullptr;
    // Last drawn is on top: children after their parent, later siblings after earlier ones.
    GameObject* found = nullptr;
    // Returns true once something is found, which ends the whole walk. An inactive object, a
    // nested canvas with its own sorting or a group that lets rays through drops its entire
    // subtree; a missing or disabled graphic rules out only the object itself, as its children
    // were tried before.
    const auto visit = [&](auto& self, Transform& at) -> bool
    {
        GameObject& go = at.GetGameObject();
        if (!go.ActiveInHierarchy())
            return false;
        if (const Canvas* nested = go.GetComponent<Canvas>();
            nested && nested != &canvas && nested->OverrideSorting())
            return false;
        if (const CanvasGroup* group = go.GetComponent<CanvasGroup>();
            group && group->Enabled() && !group->BlocksRaycasts())
            return false;
        // Counts down, as the last child is drawn on top: with children A and B, B's subtree is
        // tried first, then A's, then the parent itself. The test comes before the decrement, so
        // zero children never wrap the unsigned index.
        for (size_t i = at.ChildCount(); i-- > 0;)
            if (self(self, at.GetChild(i)))
                return true;
        const Graphic* graphic = go.GetComponent<Graphic>();
        if (!graphic || !graphic->Enabled() || !graphic->RaycastTarget())
            return false;
        // The point is brought into the object's own space, so rotated and scaled rects are tested
        // against their plain local rect.
        Vector2 local;
        if (!ScreenToLocalPoint(view, at, screen, local) || !Contains(graphic->GetRect(), local))
            return false;
        found = &go;
        return true;
    };
    // Groups above the canvas that let rays through hide it too.
    for (const Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent())
        if (const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
            group && group->Enabled() && !group->BlocksRaycasts())
            return nullptr;
    visit(visit, canvas.GetTransform());
    return found;
}

GameObject* EventSystem::RaycastTopmost(Vector2 screen)
{
    // Filled anew on each call; the member only keeps its storage between rays.
    _canvases.clear();
    for (Renderer* renderer : Runtime::detail::RenderRegistry::Get().renderers)
    {
        auto* canvas = dynamic_cast<Canvas*>(renderer);
        if (canvas && canvas->IsActiveAndEnabled() && canvas->DrawsItself())
            _canvases.push_back(canvas);
    }
    // Screen-space canvases lie over everything in the world; within each kind, higher sorting on top,
    // equals in the order they came. An insertion sort: few canvases, and no buffer to allocate.
    const auto before = [](const Canvas* a, const Canvas* b)
    {
        // With a world canvas of order 10 and screen-space ones of order 0 and 5, the result is
        // screen 5, screen 0, world 10. Equal canvases compare false both ways and so are never
        // swapped.
        const bool sa = a->Mode() == Canvas::RenderMode::ScreenSpaceCamera;
        const bool sb = b->Mode() == Canvas::RenderMode::ScreenSpaceCamera;
        if (sa != sb)
            return sa;
        return a->SortingOrder() > b->SortingOrder();
    };
    for (size_t i = 1; i < _canvases.size(); ++i)
        for (size_t j = i; j > 0 && before(_canvases[j], _canvases[j - 1]); --j)
            std::swap(_canvases[j], _canvases[j - 1]);
    for (const Canvas* canvas : _canvases)
        if (GameObject* hit = RaycastCanvas(*canvas, screen))
            return hit;
    return nullptr;
}

// Sends enter and exit only for the part of the tree that changed. Moving from a button's label to
// its icon exits the label and enters the icon; the button holds both, so both loops stop there
// and it hears nothing.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit)
{
    GameObject* old = data.pointerEnter.Get();
    if (old == hit)
        return;
    // Exit what the pointer left, up to the first object it is still inside; enter the new ones
    // up to the first it was already inside.
    for (Transform* t = old ? &old->GetTransform() : nullptr; t; t = t->Parent())
    {
        GameObject& go = t->GetGameObject();
        if (hit && IsAncestorOrSelf(go, *hit))
            break;
        ExecuteAll<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Set between the two loops, so exit handlers still see the old object and enter handlers the
    // new one.
    data.pointerEnter = hit;
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
    {
        GameObject& go = t->GetGameObject();
        if (old && IsAncestorOrSelf(go, *old))
            break;
        ExecuteAll<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

// Ends a press in a fixed order: up, click, end of drag. The fields are cleared last, so the
// handlers can still read what was pressed and dragged, and a second release finds nothing left to
// send.
void EventSystem::ReleasePointer(PointerEventData& data, GameObject* hit)
{
    data.pressed = false;
    if (GameObject* press = data.pointerPress.Get())
    {
        ExecuteUp<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* click = data.clickTarget.Get();
        // A click needs the release to lead to the same click handler as the press did. A drag has
        // cleared clickTarget by then, so it never ends in a click.
        if (click && click == FindHandlerUp<IPointerClickHandler>(hit))
            ExecuteAll<IPointerClickHandler>(*click,
                                             [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteAll<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerPress = nullptr;
    data.clickTarget = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::HandlePointer(const InputEvent& event)
{
    PointerSlot* slot = Slot(event.pointerId, true);
    if (!slot)
        return;
    PointerEventData& data = slot->data;
    const Vector2 position(event.x, event.y);
    // A pointer's first event has no earlier position to measure from; a press therefore sets its
    // delta back to zero below.
    data.delta = position - data.position;
    data.position = position;
    data.button = event.button;
    data.used = false;
    GameObject* hit = RaycastTopmost(position);
    data.hit = hit;
    // Pointer 0 is the mouse, which hovers without a press; other ids are fingers, which exist
    // only while they touch.
    const bool finger = event.pointerId != 0;

    switch (event.type)
    {
    case InputEventType::PointerMove:
        if (!finger || data.pressed)
            UpdateHover(data, hit);
        if (data.pressed && data.pointerDrag)
        {
            // Small movements stay a click. With a threshold of 10 pixels, a move of (6, 8) from
            // the press point has length 10 and starts the drag. The distance is taken from the
            // press, so slow movement adds up.
            if (!data.dragging && (position - data.pressPosition).Magnitude() >= _dragThreshold)
            {
                data.dragging = true;
                // A drag is not a click; a press on another object than the dragged one ends here.
                data.clickTarget = nullptr;
                // For example, a button inside a draggable list gets its up as soon as the list
                // starts to move, and no second one at the release.
                if (data.pointerPress && data.pointerPress != data.pointerDrag)
                {
                    ExecuteUp<IPointerUpHandler>(data.pointerPress.Get(),
                                                 [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                    data.pointerPress = nullptr;
                }
                ExecuteAll<IBeginDragHandler>(*data.pointerDrag,
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            }
            if (data.dragging)
                if (GameObject* drag = data.pointerDrag.Get())
                    ExecuteAll<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(data); });
        }
        break;
    case InputEventType::PointerDown:
    {
        // A finger has no hover before it touches, so its enter calls are sent here, ahead of the
        // press.
        UpdateHover(data, hit);
        data.pressed = true;
        data.dragging = false;
        data.pressPosition = position;
        data.delta = {};
        // Pressing elsewhere than the selection deselects it; a selectable pressed selects itself.
        if (FindHandlerUp<ISelectHandler>(hit) != _selected.Get())
            SetSelectedGameObject(nullptr);
        GameObject* click = FindHandlerUp<IPointerClickHandler>(hit);
        GameObject* press =
            ExecuteUp<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // An object that handles only clicks must still count as pressed, as ReleasePointer sends
        // a click only while pointerPress is set.
        if (!press)
            press = click;
        const float now = Time::UnscaledTime();
        // Each press is compared with the one before it: on one object, mouse presses at 1.0, 1.2
        // and 1.4 seconds count 1, 2 and 3, and one at 1.9 starts again at 1.
        if (press && press == data.pointerPress.Get() && now - data.clickTime < DOUBLE_CLICK_SECONDS)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        // Remembered past the release, for the next press's click count.
        data.pointerPress = press;
        data.clickTarget = click;
        data.pointerDrag = FindHandlerUp<IDragHandler>(hit);
        break;
    }
    case InputEventType::PointerUp:
    {
        // Kept aside because ReleasePointer clears the field, which the next press needs for its
        // comparison.
        Ref<GameObject> press = data.pointerPress;
        ReleasePointer(data, hit);
        data.pointerPress = press;
        if (finger)
        {
            // A lifted finger is over nothing any more: what it was inside gets its exit before
            // the slot is given up.
            UpdateHover(data, nullptr);
            slot->used = false;
        }
        break;
    }
    case InputEventType::Wheel:
        // Filled only for the length of the call, so later events of this pointer do not carry an
        // old scroll.
        data.scrollDelta = {event.wheelX, event.wheelY};
        ExecuteUp<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
        data.scrollDelta = {};
        break;
    default:
        break;
    }
}

// The selected object if it can receive input now. An inactive one stays selected but gets no keys
// until it is active again.
GameObject* EventSystem::LiveSelected() const
{
    GameObject* go = _selected.Get();
    return go && go->ActiveInHierarchy() && !go->IsDestroyPending() ? go : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go)
{
    GameObject* old = _selected.Get();
    if (old == go)
        return;
    // Stored before the handlers run, so a handler that asks for the selection gets the new one.
    _selected = go;
    if (old)
        if (auto* handler = FindHandler<IDeselectHandler>(*old))
            handler->OnDeselect();
    // OnDeselect may itself have selected something else; that inner call has then told its own
    // object, and `go` must not hear OnSelect.
    if (go && _selected.Get() == go)
        if (auto* handler = FindHandler<ISelectHandler>(*go))
            handler->OnSelect();
}

// The selected object gets the key first and can keep it from navigation, as an editing field does
// with the arrows. Held arrows go on moving by key repeat, while submit and cancel fire once per
// press.
void EventSystem::HandleKey(const InputEvent& event)
{
    const std::string_view key = event.Key().empty() ? event.Code() : event.Key();
    if (GameObject* selected = LiveSelected())
        if (auto* handler = FindHandler<IKeyHandler>(*selected))
            if (handler->OnKey(key, event.Shift(), event.Ctrl()))
                return;
    if (key == "Up")
        Move(MoveDirection::Up);
    else if (key == "Down")
        Move(MoveDirection::Down);
    else if (key == "Left")
        Move(MoveDirection::Left);
    else if (key == "Right")
        Move(MoveDirection::Right);
    else if ((key == "Return" || key == "Keypad Enter") && !event.repeat)
        Submit();
    else if (key == "Escape" && !event.repeat)
        Cancel();
}

void EventSystem::HandleText(const InputEvent& event)
{
    if (GameObject* selected = LiveSelected())
        if (auto* handler = FindHandler<IKeyHandler>(*selected))
            handler->OnText(event.Text());
}

// Moves the selection through the selected object's own move handler. With nothing live selected
// it picks a start instead: _firstSelected if active, else the first registered selectable that is
// interactable and on screen. If there is none, the selection is cleared.
void EventSystem::Move(MoveDirection direction)
{
    GameObject* selected = LiveSelected();
    if (!selected)
    {
        // The first move only picks something to start from.
        GameObject* first = _firstSelected.Get();
        if (!first || !first->ActiveInHierarchy())
        {
            first = nullptr;
            if (detail::UiRegistry* registry = detail::UiRegistry::Find())
                for (Selectable* s : registry->selectables)
                    if (s->IsInteractable() && s->IsVisibleOnScreen())
                    {
                        first = &s->GetGameObject();
                        break;
                    }
        }
        SetSelectedGameObject(first);
        return;
    }
    AxisEventData data;
    data.moveDir = direction;
    if (auto* handler = FindHandler<IMoveHandler>(*selected))
        handler->OnMove(data);
}

void EventSystem::Submit()
{
    if (GameObject* selected = LiveSelected())
        if (auto* handler = FindHandler<ISubmitHandler>(*selected))
            handler->OnSubmit();
}

// The general event is raised only when nothing live is selected or the selected object did not
// use the key.
void EventSystem::Cancel()
{
    if (GameObject* selected = LiveSelected())
        if (auto* handler = FindHandler<ICancelHandler>(*selected))
            if (handler->OnCancel())
                return;
    OnCancel.Raise();
}

// Merges the pads that navigate the interface into one virtual pad, then turns its held state into
// single moves and presses by comparing it with the last poll.
void EventSystem::PollGamepads()
{
    float x = 0.0f;
    float y = 0.0f;
    bool submit = false;
    bool cancel = false;
    bool any = false;
    for (const auto& device : InputSystem::Devices())
    {
        if (!device->MatchesLayout("Gamepad") || !device->NavigatesInterface())
            continue;
        any = true;
        const float dx = device->ControlValue("dpad/x") + device->ControlValue("leftStick/x");
        const float dy = device->ControlValue("dpad/y") + device->ControlValue("leftStick/y");
        // The stronger deflection wins on each axis, so an idle pad does not cancel one in use.
        if (std::fabs(dx) > std::fabs(x))
            x = dx;
        if (std::fabs(dy) > std::fabs(y))
            y = dy;
        submit = submit || device->ControlValue("buttonSouth") >= 0.5f;
        cancel = cancel || device->ControlValue("buttonEast") >= 0.5f;
    }
    // When the last pad vanishes with something still held, the code goes on with zero input once,
    // which releases the held direction and buttons.
    if (!any && _padDirection == MoveDirection::None && !_padSubmit && !_padCancel)
        return;
    MoveDirection direction = MoveDirection::None;
    // The larger axis decides: x 0.4 with y -0.7 moves down. Below 0.5 on both axes there is no
    // direction, and an exact tie goes to the vertical.
    if (std::max(std::fabs(x), std::fabs(y)) >= 0.5f)
    {
        if (std::fabs(x) > std::fabs(y))
            direction = x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
        else
            direction = y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
    }
    const float now = Time::UnscaledTime();
    // A new direction moves at once and then waits RepeatDelay; while held, it repeats every
    // RepeatInterval. Letting go resets the direction, so the next push moves at once again.
    if (direction != _padDirection)
    {
        _padDirection = direction;
        if (direction != MoveDirection::None)
        {
            Move(direction);
            _padNextMove = now + RepeatDelay;
        }
    }
    else if (direction != MoveDirection::None && now >= _padNextMove)
    {
        Move(direction);
        _padNextMove = now + RepeatInterval;
    }
    // Acts only on the change from up to down, so a held button fires once. This follows the move,
    // so a direction and a button in the same poll submit on the newly selected object.
    if (submit && !_padSubmit)
        Submit();
    if (cancel && !_padCancel)
        Cancel();
    _padSubmit = submit;
    _padCancel = cancel;
}

} // namespace Runtime::UI
