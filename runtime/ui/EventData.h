#pragma once

#include "runtime/core/Ref.h"
#include "runtime/math/Vector2.h"

namespace Runtime
{
class GameObject;
}

namespace Runtime::UI
{

enum class MoveDirection
{
    None,
    Left,
    Up,
    Right,
    Down,
};

// What one pointer (the mouse or a finger) is doing, handed to every pointer handler. Positions are
// screen pixels from the bottom left.
struct PointerEventData
{
    int pointerId = 0;
    // 0 left (and fingers), 1 right, 2 middle.
    int button = 0;
    Vector2 position;
    // Movement since the last event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel notches, +y away from the user.
    Vector2 scrollDelta;
    // 1 for a single click, 2 for a double click...
    int clickCount = 0;
    float clickTime = -1.0f;
    bool pressed = false;
    bool dragging = false;
    // The object under the pointer (what the ray hit), the one that took the press, the one being
    // dragged, and the one the pointer is over for enter/exit.
    Ref<GameObject> hit;
    Ref<GameObject> pointerPress;
    Ref<GameObject> clickTarget;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    // Set by a handler that took the event; stops bubbling to parents.
    bool used = false;
};

// A navigation move (arrows, d-pad, stick): handlers may use it, else the selection moves.
struct AxisEventData
{
    MoveDirection moveDir = MoveDirection::None;
    bool used = false;
};

} // namespace Runtime::UI
