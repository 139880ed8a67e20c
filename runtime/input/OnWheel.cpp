/*
 * Turns a finger drag into a 2D value for the control path and sends zero on release.
 */
#include "runtime/input/OnWheel.h"

namespace Runtime
{

void OnWheel::Start()
{
    m_StartPos = AnchoredPosition();
}

void OnWheel::OnPointerDown(Vector2 localPoint, Vector3 screenPosition)
{
    m_PointerDownPos = localPoint;
    if (GameObject* graphics = _wheelGraphics.Get())
    {
        graphics->GetTransform().SetPosition(screenPosition);
        graphics->SetActive(true);
    }
}

void OnWheel::OnDrag(Vector2 localPoint)
{
    // Written as a negation so that NaN stops here too, ahead of the division.
    if (!(m_MovementRange > 0.0f))
    {
        return;
    }
    // With a range of 50, a drag of (30, 0) sends (0.6, 0), and one of (100, 0) is cut to (50, 0)
    // and sends (1, 0).
    const Vector2 delta = Vector2::ClampMagnitude(localPoint - m_PointerDownPos, m_MovementRange);
    SendValueToControl(delta / m_MovementRange);
}

void OnWheel::OnPointerUp()
{
    SetAnchoredPosition(m_StartPos);
    SentDefaultValueToControl();
    if (GameObject* graphics = _wheelGraphics.Get())
    {
        graphics->SetActive(false);
    }
}

Vector2 OnWheel::AnchoredPosition() const
{
    const Vector3 local = GetTransform().LocalPosition();
    return {local.x, local.y};
}

void OnWheel::SetAnchoredPosition(Vector2 position)
{
    const Vector3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({position.x, position.y, local.z});
}

} // namespace Runtime
