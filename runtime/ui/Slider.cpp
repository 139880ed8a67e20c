/*
 * Keeps a value within a range and maps it to and from positions along the slider's rectangle.
 * Pointer positions and arrow keys become values that pass through Set, which clamps, stores,
 * redraws and then notifies. UpdateVisuals derives the fill and handle from the stored value
 * alone, so setters that change the range, direction or parts call it directly. Reversed
 * directions are handled only where value and position meet; the value itself does not depend on
 * them.
 */
#include "runtime/ui/Slider.h"

#include "runtime/core/GameObject.h"
#include "runtime/math/Mathf.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/RectTransform.h"

#include <cmath>

namespace Runtime::UI
{

void Slider::SetRange(float min, float max)
{
    _min = min;
    _max = max;
    Set(_value, true);
    // Set returns early when the value survives clamping, yet its place on the track may have
    // moved: 0.5 is halfway along 0..1 but a quarter of the way along 0..2.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction)
{
    _direction = direction;
    UpdateVisuals();
}

float Slider::Clamped(float value) const
{
    // The bounds are sorted, so a range given with min above max still clamps.
    float v = Mathf::Clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers)
        v = std::round(v);
    return v;
}

float Slider::NormalizedValue() const
{
    // An empty range has no meaningful position; the test avoids dividing by zero.
    return _max == _min ? 0.0f : Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(Mathf::Lerp(_min, _max, Mathf::Clamp01(value)));
}

void Slider::Set(float value, bool notify)
{
    const float v = Clamped(value);
    // Compared after clamping, so pushing past an end that is already reached raises no event. It
    // also ends the recursion when a listener writes the same value back.
    if (v == _value)
        return;
    _value = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Raise(_value);
}

void Slider::SetFillRect(RectTransform* rect)
{
    _fill = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    _handle = rect;
    UpdateVisuals();
}

// n is the fraction of the range and t the fraction of the track from its left or bottom.
// RightToLeft at a quarter on a track from -100 to 100 gives n = 0.25 and t = 0.75: the fill is 50
// wide, pinned by its right pivot at 100, and the handle sits at 50, on the fill's moving edge.
void Slider::UpdateVisuals()
{
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own)
        return;
    const Rect track = own->GetRect();
    const float n = NormalizedValue();
    const float t = Reversed() ? 1.0f - n : n;
    if (RectTransform* fill = _fill.Get())
    {
        // The fill runs from the start edge to the value.
        if (Horizontal())
        {
            fill->SetPivot({Reversed() ? 1.0f : 0.0f, 0.5f});
            fill->SetSize({track.width * n, track.height});
            fill->GetTransform().SetLocalPosition(
                {Reversed() ? track.XMax() : track.x, track.Center().y, 0.0f});
        }
        else
        {
            fill->SetPivot({0.5f, Reversed() ? 1.0f : 0.0f});
            fill->SetSize({track.width, track.height * n});
            fill->GetTransform().SetLocalPosition(
                {track.Center().x, Reversed() ? track.YMax() : track.y, 0.0f});
        }
    }
    if (RectTransform* handle = _handle.Get())
    {
        const Vector3 at = Horizontal() ? Vector3(track.x + track.width * t, track.Center().y, 0.0f)
                                        : Vector3(track.Center().x, track.y + track.height * t, 0.0f);
        handle->GetTransform().SetLocalPosition(at);
    }
}

// The inverse of the handle placement in UpdateVisuals. Without a canvas view or a local point the
// value stays as it is; a pointer beyond either end is clamped to that end.
void Slider::SetFromPointer(const PointerEventData& data)
{
    const RectTransform* own = GetComponent<RectTransform>();
    const Canvas* canvas = own ? RootCanvasOf(GetTransform()) : nullptr;
    CanvasView view;
    Vector2 local;
    if (!canvas || !GetCanvasView(*canvas, view) ||
        !ScreenToLocalPoint(view, GetTransform(), data.position, local))
        return;
    const Rect track = own->GetRect();
    float t = Horizontal() ? (track.width > 0.0f ? (local.x - track.x) / track.width : 0.0f)
                           : (track.height > 0.0f ? (local.y - track.y) / track.height : 0.0f);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    // The base counts the press and takes the selection before the value jumps to the pointer.
    Selectable::OnPointerDown(data);
    if (data.button == 0 && IsInteractable())
        SetFromPointer(data);
}

// Nothing to prepare: the press has already set the value, and OnDrag reads the absolute position
// each time.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data)
{
    if (data.button == 0 && IsInteractable())
        SetFromPointer(data);
}

void Slider::OnMove(AxisEventData& data)
{
    // A slider that cannot be changed lets moves along its own axis navigate too, so the selection
    // can leave it.
    if (!IsInteractable())
    {
        Selectable::OnMove(data);
        return;
    }
    const bool along = Horizontal()
                           ? (data.moveDir == MoveDirection::Left || data.moveDir == MoveDirection::Right)
                           : (data.moveDir == MoveDirection::Up || data.moveDir == MoveDirection::Down);
    if (!along)
    {
        Selectable::OnMove(data);
        return;
    }
    const bool forward = data.moveDir == MoveDirection::Right || data.moveDir == MoveDirection::Up;
    const float step = _wholeNumbers ? 1.0f : (_max - _min) * 0.1f;
    // Right and Up raise the value unless the direction is reversed: on a RightToLeft slider, Left
    // gives false != true, so it adds the step. For 0..50 the step is 5.
    SetValue(_value + ((forward != Reversed()) ? step : -step));
    // Used up even at the end of the range, so a move along the axis does not carry the selection
    // away.
    data.used = true;
}

} // namespace Runtime::UI
