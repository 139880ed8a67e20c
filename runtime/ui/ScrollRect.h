#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/EventHandlers.h"
#include "runtime/ui/RectTransform.h"

namespace Runtime::UI
{

// Moves a content rect behind a viewport (its own rect unless set; give it a RectMask to clip) by
// drags and the wheel. Movement past the content's edges is free (Unrestricted), pulled back with a
// spring that takes about Elasticity seconds (Elastic), or stopped (Clamped). Released drags coast
// with Inertia, their speed multiplied by DecelerationRate each second. Runs on unscaled time, so a
// paused game still scrolls.
//
// Pointer positions given to BeginDrag/Drag are in the viewport's parent units (a screen canvas's
// UI units for a viewport directly on it); only their differences count. The event system drives it
// by the primary button's drags and by the wheel over anything below it.
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Units moved per wheel notch.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0.0f, 0.0f}; }
    bool Dragging() const { return _dragging; }

    // 0 = left/bottom edge of the content at the view's, 1 = right/top; per axis.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    void BeginDrag(Vector2 pointer);
    void Drag(Vector2 pointer);
    void EndDrag();
    // Positive notches (wheel away from the user) move towards the top (or the left).
    void Scroll(float notches);
    // One frame of spring-back and inertia over `deltaTime` seconds; LateUpdate calls it with the
    // unscaled frame time.
    void Tick(float deltaTime);
    void LateUpdate() override;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // Raised with NormalizedPosition whenever the content moved against the view.
    Event<Vector2> OnValueChanged;

private:
    struct Bounds2
    {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(int axis, float value);
    // A screen pixel in the viewport's parent units; false when its canvas is not on screen.
    bool PointerToParent(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 50.0f;

    Vector2 _velocity{0.0f, 0.0f};
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStart{0.0f, 0.0f};
    Vector2 _contentStart{0.0f, 0.0f};
    mutable Bounds2 _viewBounds{};
    mutable Bounds2 _contentBounds{};
    Vector2 _prevPosition{0.0f, 0.0f};
    Bounds2 _prevViewBounds{};
    Bounds2 _prevContentBounds{};
    bool _hasPrev = false;
};

} // namespace Runtime::UI
