/*
 * Scrolls a content rect by changing its anchored position, with all limits worked out in the
 * viewport's own space. UpdateBounds measures view and content, and CalculateOffset uses those
 * cached bounds to tell how far a move would leave a gap at an edge, so the bounds must be fresh
 * before it is called. Drags and the wheel move the content at once; Tick then adds spring-back
 * and coasting, measures drag speed and raises OnValueChanged. Velocity carries over from the drag
 * to the frames after its release.
 */
#include "runtime/ui/ScrollRect.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/ui/CanvasSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Runtime::UI
{

namespace
{
// Resistance for a pull past the edge: it grows with the pull but stays below viewSize. A pull of
// 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

float& At(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
} // namespace

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* viewport = _viewport.Get())
        return viewport;
    // Without a viewport set, the object's own rect serves, which may be null too.
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() const
{
    const RectTransform* viewport = Viewport();
    const RectTransform* content = _content.Get();
    if (!viewport)
        return;
    const Rect view = viewport->GetRect();
    _viewBounds = {view.Min(), view.Max()};
    if (!content)
    {
        _contentBounds = _viewBounds;
        return;
    }
    const Rect r = content->GetRect();
    const Matrix4x4 toView =
        viewport->GetTransform().WorldToLocalMatrix() * content->GetTransform().LocalToWorldMatrix();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Starting from inverted extremes lets the first corner set both min and max.
    Vector2 max = -min;
    // All four corners are transformed because a rotated or scaled content needs a new enclosing
    // box in view space.
    for (const Vector3 c : {Vector3{r.x, r.y, 0}, Vector3{r.x, r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
                            Vector3{r.XMax(), r.y, 0}})
    {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot, so
    // it rests where its pivot says instead of drifting.
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        const float excess = At(_viewBounds.Size(), axis) - (At(max, axis) - At(min, axis));
        if (excess > 0.0f)
        {
            // For content 120 high in a view of 200, the excess is 80; a pivot y of 1 puts all of
            // it below, so the content rests at the top.
            At(min, axis) -= excess * At(pivot, axis);
            At(max, axis) += excess * (1.0f - At(pivot, axis));
        }
    }
    _contentBounds = {min, max};
}

// Returns the correction that closes the gap left after moving by delta, or zero on an axis that
// is disabled or has no gap. With the view at 0..200 and the content at 30..530, the gap at the
// low edge gives -30. The 0.001 tolerance keeps rounding from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset{0.0f, 0.0f};
    if (_movementType == MovementType::Unrestricted)
        return offset;
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!enabled[axis])
            continue;
        const float min = At(_contentBounds.min, axis) + At(delta, axis);
        const float max = At(_contentBounds.max, axis) + At(delta, axis);
        const float minOffset = At(_viewBounds.min, axis) - min;
        const float maxOffset = At(_viewBounds.max, axis) - max;
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    const Vector2 current = content->AnchoredPosition();
    // A disabled axis keeps its present position, whatever the caller computed for it.
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (position != current)
    {
        content->SetAnchoredPosition(position);
        // Callers go on to use the bounds, so they must match the new position.
        UpdateBounds();
    }
}

void ScrollRect::BeginDrag(Vector2 pointer)
{
    if (!IsActiveAndEnabled() || !_content)
        return;
    UpdateBounds();
    _pointerStart = pointer;
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::Drag(Vector2 pointer)
{
    if (!_dragging || !IsActiveAndEnabled() || !_content)
        return;
    UpdateBounds();
    // Measured from the start of the drag, not the last event, so the resistance applied below
    // does not build up from call to call.
    Vector2 position = _contentStart + (pointer - _pointerStart);
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // First brings the position back to the edge, which is the final result for Clamped; Elastic
    // then lets it out again by the reduced amount.
    position += offset;
    if (_movementType == MovementType::Elastic)
    {
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0.0f)
                At(position, axis) -= RubberDelta(At(offset, axis), At(_viewBounds.Size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::EndDrag()
{
    _dragging = false;
}

void ScrollRect::Scroll(float notches)
{
    if (!IsActiveAndEnabled() || !_content)
        return;
    UpdateBounds();
    Vector2 delta{0.0f, 0.0f};
    // The vertical axis wins when both are enabled. A positive notch moves the content down,
    // showing what is above.
    if (_vertical)
        delta.y = -notches;
    else if (_horizontal)
        delta.x = notches;
    Vector2 position = _content->AnchoredPosition() + delta * _scrollSensitivity;
    // Only Clamped is limited here; Elastic may overshoot and is pulled back by Tick.
    if (_movementType == MovementType::Clamped)
        position += CalculateOffset(position - _content->AnchoredPosition());
    _scrolling = true;
    SetContentAnchoredPosition(position);
}

bool ScrollRect::PointerToParent(Vector2 screen, Vector2& local) const
{
    const RectTransform* viewport = Viewport();
    if (!viewport)
        return false;
    const Transform& viewTransform = viewport->GetTransform();
    // A viewport without a parent is measured in its own space.
    const Transform& frame = viewTransform.Parent() ? *viewTransform.Parent() : viewTransform;
    const Canvas* canvas = RootCanvasOf(viewTransform);
    CanvasView view;
    return canvas && GetCanvasView(*canvas, view) && ScreenToLocalPoint(view, frame, screen, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    Vector2 local;
    if (data.button == 0 && PointerToParent(data.position, local))
        BeginDrag(local);
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    Vector2 local;
    if (data.button == 0 && PointerToParent(data.position, local))
        Drag(local);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    // Needs no pointer conversion, so a drag can end even when its canvas is no longer on screen.
    if (data.button == 0)
        EndDrag();
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    // A sideways wheel moves a list that only scrolls sideways; right shows what is on the right.
    const float notches = !_vertical && data.scrollDelta.y == 0.0f ? -data.scrollDelta.x : data.scrollDelta.y;
    if (notches != 0.0f)
        Scroll(notches);
    // Marked used even when there was nothing to scroll by.
    data.used = true;
}

void ScrollRect::LateUpdate()
{
    Tick(Time::UnscaledDeltaTime());
}

void ScrollRect::Tick(float dt)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    UpdateBounds();
    const Vector2 offset = CalculateOffset({0.0f, 0.0f});
    if (!_dragging && dt > 0.0f && (offset != Vector2{0.0f, 0.0f} || _velocity != Vector2{0.0f, 0.0f}))
    {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            float& speed = At(_velocity, axis);
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0.0f)
            {
                // Overshoot from the wheel springs back three times slower, but just for the one
                // Tick after it, since the flag is cleared below.
                const float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
                // SmoothDamp also updates speed through the reference, so the spring takes over
                // the coasting speed smoothly.
                At(position, axis) =
                    Mathf::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                      smoothTime, std::numeric_limits<float>::infinity(), dt);
                if (std::abs(speed) < 1.0f)
                    speed = 0.0f;
            }
            else if (_inertia)
            {
                // The power of dt makes the slowdown independent of frame rate: at a rate of
                // 0.135, a speed of 1000 is 135 after one second.
                speed *= std::pow(_decelerationRate, dt);
                if (std::abs(speed) < 1.0f)
                    speed = 0.0f;
                At(position, axis) += speed * dt;
            }
            else
                speed = 0.0f;
        }
        if (_movementType == MovementType::Clamped)
        {
            const Vector2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position += clamp;
            // Stopped by the edge: no speed left along that axis.
            if (clamp.x != 0.0f)
                _velocity.x = 0.0f;
            if (clamp.y != 0.0f)
                _velocity.y = 0.0f;
        }
        SetContentAnchoredPosition(position);
    }
    const Vector2 now = content->AnchoredPosition();
    if (_dragging && _inertia && dt > 0.0f && _hasPrev)
    {
        // Drag speed is blended in over several frames: at dt 0.02 the weight is 0.2, so a move of
        // 10 units, or 500 per second, lifts the velocity from 0 to 100. Holding the pointer still
        // lets it fade before release.
        const Vector2 fresh = (now - _prevPosition) * (1.0f / dt);
        _velocity = _velocity + (fresh - _velocity) * std::min(1.0f, dt * 10.0f);
    }
    // A resize of view or content counts as a change too, and the first Tick always raises the
    // event.
    const bool changed = !_hasPrev || now != _prevPosition || _viewBounds.min != _prevViewBounds.min ||
                         _viewBounds.max != _prevViewBounds.max ||
                         _contentBounds.min != _prevContentBounds.min ||
                         _contentBounds.max != _prevContentBounds.max;
    // Stored before the event is raised, so a handler that moves the content causes another event
    // on the next Tick.
    _prevPosition = now;
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrev = true;
    _scrolling = false;
    if (changed)
        OnValueChanged.Raise(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const
{
    UpdateBounds();
    Vector2 result{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis)
    {
        // Hidden is the length that does not fit: a view at 0..200 over content at -100..400 hides
        // 300, and 100 of it lies below, giving 0.33.
        const float hidden = At(_contentBounds.Size(), axis) - At(_viewBounds.Size(), axis);
        const float from = At(_viewBounds.min, axis) - At(_contentBounds.min, axis);
        if (hidden > 0.001f)
            At(result, axis) = from / hidden;
        else
            At(result, axis) = from > 0.001f ? 1.0f : 0.0f;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    UpdateBounds();
    const float hidden = At(_contentBounds.Size(), axis) - At(_viewBounds.Size(), axis);
    // The inverse of NormalizedPosition: with 300 hidden, a value of 0.5 wants the content's low
    // edge 150 below the view's. The value is not clamped.
    const float wantedMin = At(_viewBounds.min, axis) - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float move = wantedMin - At(_contentBounds.min, axis);
    if (std::abs(move) > 0.001f)
    {
        At(anchored, axis) += move;
        // Set directly, so this also works on an axis the user cannot scroll.
        content->SetAnchoredPosition(anchored);
        UpdateBounds();
    }
    // Stops leftover coasting from carrying the content off the requested position.
    _velocity = {0.0f, 0.0f};
}

} // namespace Runtime::UI
