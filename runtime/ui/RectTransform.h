#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Vector2.h"

#include <cstdint>

namespace Runtime
{
class Transform;
}

namespace Runtime::UI
{

// A rectangle in the object's own XY plane (UI units, y up, seen from −Z).
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

// A rectangle placed in its parent's rectangle by anchors: anchorMin/anchorMax are fractions of the
// parent rect (equal: a point; apart: the rect stretches with the parent), sizeDelta is how much
// bigger than the anchors' span it is, and anchoredPosition is where its pivot sits relative to the
// anchors' reference point (the pivot's share of the way between them). Under no parent rect the
// size is the sizeDelta and the object's local position stays its own.
//
// The anchored position is the Transform's local position seen from the anchor point, so code that
// moves the Transform moves the rect too; when the parent rect or the anchors change, the local
// position follows so the anchored position stays. The rect is resolved when read and pushed down
// to child rects when it changes; reading an unchanged rect costs a few compares up the parent chain.
class RectTransform final : public Component
{
public:
    enum class Edge
    {
        Left,
        Right,
        Bottom,
        Top,
    };

    RectTransform();
    // A rect of this size around a centred anchor point (placed by the local position).
    RectTransform(Vector2 size, Vector2 pivot = {0.5f, 0.5f});
    ~RectTransform() override;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The resolved size.
    Vector2 Size() const;
    // Sets the size keeping the anchors (sizeDelta takes what the anchors' span does not give).
    // Raises OnDimensionsChanged when the size really changes.
    void SetSize(Vector2 size);
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors one axis to a parent edge, `inset` units in from it, with this size (layout uses it).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The rectangle relative to the object's origin (its pivot).
    Rect GetRect() const;
    // Bumped whenever the size or pivot change: what child rects depend on.
    uint32_t Version() const { return _version; }
    RectTransform* ParentRect() const;

    void OnEnable() override;
    void OnDisable() override;

    Event<> OnDimensionsChanged;

private:
    // Brings the rect up to date with its parent; `anchored` replaces the anchored position.
    void Resolve() const;
    void Apply(const Vector2* anchored) const;
    void Commit(Vector2 anchored);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};

    // Resolution cache.
    mutable Vector2 _size{-1.0f, -1.0f};
    mutable Vector2 _builtPivot{-1.0f, -1.0f};
    mutable Vector2 _appliedReference{0.0f, 0.0f};
    mutable bool _placed = false;
    // Held as components: the type is incomplete here. Both are what the last resolve saw.
    mutable Ref<Component> _seenParent;
    mutable Ref<Component> _parentRect;
    mutable uint32_t _seenEpoch = 0;
    mutable uint32_t _seenParentVersion = 0;
    mutable uint32_t _version = 1;
    mutable bool _stale = true;
    mutable bool _resolving = false;
};

} // namespace Runtime::UI
