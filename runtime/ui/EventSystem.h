#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/IEngineSystem.h"
#include "runtime/core/Ref.h"
#include "runtime/input/InputEvent.h"
#include "runtime/ui/EventData.h"

#include <array>
#include <vector>

namespace Runtime::UI
{

class Canvas;
class Selectable;

// Finds the nearest enabled component implementing H on `go`.
template <class H> H* FindHandler(GameObject& go)
{
    if (go.IsDestroyPending())
        return nullptr;
    for (size_t i = 0; i < go.ComponentCount(); ++i)
    {
        Component& component = go.ComponentAt(i);
        if (!component.Enabled())
            continue;
        if (H* handler = dynamic_cast<H*>(&component))
            return handler;
    }
    return nullptr;
}
// The object on `go` or above it that has an H, or null.
template <class H> GameObject* FindHandlerUp(GameObject* go)
{
    for (Transform* t = go ? &go->GetTransform() : nullptr; t; t = t->Parent())
        if (FindHandler<H>(t->GetGameObject()))
            return &t->GetGameObject();
    return nullptr;
}

// The interface's input: each frame it reads the input system's events and routes them. Pointer
// events go by a ray through the canvases, highest sorting order first (screen-space canvases over
// world-space ones), to the topmost graphic that is a raycast target, then up to the nearest handler:
// down, up, click (down and up on the same object), enter, exit, begin drag / drag / end drag (past
// a threshold), scroll. Every pointer (the mouse, each finger) is followed on its own. Keys and typed
// text go to the selected object; arrows and the game-pad's d-pad or left stick move the selection,
// Return or A submits, Escape or B cancels and, when the selected object does not use it, raises
// OnCancel ("back"). Add it to the engine after the InputSystem. Works headless.
class EventSystem final : public IEngineSystem
{
public:
    EventSystem();
    ~EventSystem() override;

    // The current engine's event system, or null.
    static EventSystem* Current();

    void OnStart(Engine& engine) override;
    void OnFrameBegin() override;
    void OnShutdown() override;

    // Routes this frame's events and refreshes the selectables' looks; the engine calls it at frame
    // begin, right after the input system.
    void Process();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go);
    // Selected by the first navigation key when nothing is.
    void SetFirstSelectedGameObject(GameObject* go) { _firstSelected = go; }

    // Pixels a pressed pointer must travel before a drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // The topmost raycast target under a screen point, or null.
    GameObject* RaycastTopmost(Vector2 screen);
    // Whether that pointer is over an interface object.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The state of a pointer seen so far, or null.
    const PointerEventData* Pointer(int pointerId) const;

    // Escape / game-pad B when the selected object did not use it.
    Event<> OnCancel;

    // Game-pad navigation repeats after this delay, at this interval (unscaled seconds).
    static constexpr float RepeatDelay = 0.4f;
    static constexpr float RepeatInterval = 0.12f;

private:
    struct PointerSlot
    {
        bool used = false;
        PointerEventData data;
    };

    void HandlePointer(const InputEvent& event);
    void HandleKey(const InputEvent& event);
    void HandleText(const InputEvent& event);
    void PollGamepads();
    void UpdateHover(PointerEventData& data, GameObject* hit);
    void ReleasePointer(PointerEventData& data, GameObject* hit);
    PointerSlot* Slot(int pointerId, bool create);
    void Move(MoveDirection direction);
    void Submit();
    void Cancel();
    GameObject* LiveSelected() const;
    GameObject* RaycastCanvas(const Canvas& canvas, Vector2 screen);

    Engine* _engine = nullptr;
    Ref<GameObject> _selected;
    Ref<GameObject> _firstSelected;
    float _dragThreshold = 10.0f;
    std::array<PointerSlot, 16> _pointers{};
    std::vector<Canvas*> _canvases;
    // Game-pad navigation: the direction held, when it next repeats, and the buttons last frame.
    MoveDirection _padDirection = MoveDirection::None;
    float _padNextMove = 0.0f;
    bool _padSubmit = false;
    bool _padCancel = false;
};

} // namespace Runtime::UI
