#pragma once

#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/input/OnScreenControl.h"
#include "runtime/math/Vector3.h"

namespace Runtime
{

// The on-screen steering wheel: a drag from where the finger went down, limited to m_MovementRange
// canvas units, is sent to its control path as a 2D value with each axis in -1..1. Pointer positions
// arrive already converted into the parent rectangle's local space by the UI's pointer events.
class OnWheel final : public OnScreenControl
{
public:
    // Shown under the finger while the wheel is held.
    Ref<GameObject> _wheelGraphics;
    float m_MovementRange = 50.0f;

    void Start() override;

    void OnPointerDown(Vector2 localPoint, Vector3 screenPosition);
    void OnDrag(Vector2 localPoint);
    void OnPointerUp();

    Vector2 StartPosition() const { return m_StartPos; }
    Vector2 PointerDownPosition() const { return m_PointerDownPos; }

private:
    // Its anchored position: the x and y of its local position.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    Vector2 m_StartPos;
    Vector2 m_PointerDownPos;
};

} // namespace Runtime
