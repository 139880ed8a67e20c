/*
 * Works out a rect's size and local position from its anchors, pivot and size delta against the
 * parent rect. Reads go through Resolve, which notices a new parent or a changed parent version
 * and calls Apply only when needed. Setters take the anchored position first, change their fields
 * and then Commit, so the offset from the anchors survives the change. A new size or pivot raises
 * the version, updates child rects, may queue a layout and finally raises OnDimensionsChanged.
 */
#include "runtime/ui/RectTransform.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/detail/ComponentEpoch.h"

namespace Runtime::UI
{

namespace
{
// Bumped when a RectTransform is made or destroyed, so cached parent lookups are redone: a parent
// may have gained or lost its rect.
uint32_t s_epoch = 1;

Vector2 Mul(Vector2 a, Vector2 b)
{
    return {a.x * b.x, a.y * b.y};
}
} // namespace

RectTransform::RectTransform()
{
    ++s_epoch;
    ComponentEpoch::Bump();
}

RectTransform::RectTransform(Vector2 size, Vector2 pivot) : _pivot(pivot), _sizeDelta(size)
{
    ++s_epoch;
    ComponentEpoch::Bump();
}

RectTransform::~RectTransform()
{
    ++s_epoch;
    ComponentEpoch::Bump();
}

void RectTransform::OnEnable()
{
    // The parent's group skips inactive children, so it has to close or open the gap when this one
    // comes or goes.
    if (RectTransform* parent = ParentRect())
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void RectTransform::OnDisable()
{
    if (RectTransform* parent = ParentRect())
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

RectTransform* RectTransform::ParentRect() const
{
    Resolve();
    return static_cast<RectTransform*>(_parentRect.Get());
}

void RectTransform::Resolve() const
{
    // Stops the recursion while Apply updates the children: each child resolves its parent, which
    // already holds its new size and version.
    if (_resolving)
        return;
    Transform* parent = GetTransform().Parent();
    if (_seenEpoch != s_epoch || parent != _seenParent.Get() || (_parentRect.Link() && !_parentRect))
    {
        // The old parent has lost a child and may need a new layout. This has to run before
        // _seenParent is overwritten.
        if (parent != _seenParent.Get() && _seenParent)
            if (Component* old = _parentRect.Get())
                LayoutRebuilder::MarkLayoutForRebuild(*static_cast<RectTransform*>(old));
        _seenParent = parent;
        _seenEpoch = s_epoch;
        RectTransform* found = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (found != static_cast<RectTransform*>(_parentRect.Get()))
        {
            _parentRect = found;
            // Forces Apply even if the new parent happens to have the same version number as the
            // old one.
            _stale = true;
            if (found)
                LayoutRebuilder::MarkLayoutForRebuild(*found);
        }
    }
    uint32_t parentVersion = 0;
    if (const auto* p = static_cast<const RectTransform*>(_parentRect.Get()))
    {
        // Ancestors are brought up to date first, so the version compared here is current.
        p->Resolve();
        parentVersion = p->_version;
    }
    if (!_stale && parentVersion == _seenParentVersion)
        return;
    _seenParentVersion = parentVersion;
    Apply(nullptr);
}

// With `anchored` null the rect keeps its present offset from the anchors; otherwise it takes the
// one given.
void RectTransform::Apply(const Vector2* anchored) const
{
    _stale = false;
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();

    Vector2 size = _sizeDelta;
    Vector2 reference{0.0f, 0.0f};
    // For a parent 200 wide with pivot 0.5, anchors 0.25 and 0.75 lie at -50 and 50. A size delta
    // of -20 gives a width of 80, and with pivot 0 the reference is -50, so an anchored x of 10
    // means a local x of -40.
    if (const auto* p = static_cast<const RectTransform*>(_parentRect.Get()))
    {
        const Rect parent = p->GetRect();
        const Vector2 min = parent.Min() + Mul(_anchorMin, parent.Size());
        const Vector2 max = parent.Min() + Mul(_anchorMax, parent.Size());
        size = size + (max - min);
        reference = min + Mul(max - min, _pivot);
    }
    // The first time, the object stays where it was placed before it got its rect.
    if (!_placed && !anchored)
        _appliedReference = reference;
    _placed = true;
    // Measured from the reference used last time, so a local position set directly on the
    // Transform since then counts as a new offset. If the reference moves from 0 to 30, a local x
    // of 5 becomes 35.
    const Vector2 keep = anchored ? *anchored : Vector2{local.x, local.y} - _appliedReference;
    _appliedReference = reference;
    const Vector2 position = reference + keep;
    if (position.x != local.x || position.y != local.y)
        transform.SetLocalPosition({position.x, position.y, local.z});

    // A move alone stops here: child positions are relative to this transform, so they need no
    // update.
    if (size == _size && _pivot == _builtPivot)
        return;
    const bool resized = size != _size;
    _size = size;
    _builtPivot = _pivot;
    // Size, pivot and version must be set before the loop below, since the children read them.
    ++_version;
    // Children follow at once, so their events fire in the same change.
    _resolving = true;
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        if (const RectTransform* child = transform.GetChild(i).GetGameObject().GetComponent<RectTransform>())
            child->Resolve();
    _resolving = false;
    // A pivot change alone reaches the children and the event but asks for no new layout.
    if (resized && IsActiveAndEnabled())
        LayoutRebuilder::MarkLayoutForRebuild(const_cast<RectTransform&>(*this));
    const_cast<RectTransform*>(this)->OnDimensionsChanged.Raise();
}

void RectTransform::Commit(Vector2 anchored)
{
    // Brings the parent link up to date before Apply measures against it.
    Resolve();
    Apply(&anchored);
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    if (min == _anchorMin && max == _anchorMax)
        return;
    // Must be read before the fields change, as it resolves the rect with the old anchors.
    const Vector2 anchored = AnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    Commit(anchored);
}

void RectTransform::SetPivot(Vector2 pivot)
{
    if (pivot == _pivot)
        return;
    const Vector2 anchored = AnchoredPosition();
    _pivot = pivot;
    Commit(anchored);
}

Vector2 RectTransform::AnchoredPosition() const
{
    Resolve();
    const Vector3 local = GetTransform().LocalPosition();
    return Vector2{local.x, local.y} - _appliedReference;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    Commit(position);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta)
{
    if (sizeDelta == _sizeDelta)
        return;
    const Vector2 anchored = AnchoredPosition();
    _sizeDelta = sizeDelta;
    Commit(anchored);
}

Vector2 RectTransform::OffsetMin() const
{
    return AnchoredPosition() - Mul(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + Mul(_sizeDelta, Vector2{1.0f, 1.0f} - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and anchored 0, the offsets are -50 and 50; setting -30 gives a change of 20, anchored 10
// and size delta 80, so the other offset is still 50.
void RectTransform::SetOffsetMin(Vector2 offset)
{
    const Vector2 change = offset - OffsetMin();
    const Vector2 anchored = AnchoredPosition() + Mul(change, Vector2{1.0f, 1.0f} - _pivot);
    _sizeDelta = _sizeDelta - change;
    Commit(anchored);
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    const Vector2 change = offset - OffsetMax();
    // Mirror of SetOffsetMin: the pivot's share of the change keeps the lower-left corner still.
    const Vector2 anchored = AnchoredPosition() + Mul(change, _pivot);
    _sizeDelta = _sizeDelta + change;
    Commit(anchored);
}

Vector2 RectTransform::Size() const
{
    Resolve();
    return _size;
}

void RectTransform::SetSize(Vector2 size)
{
    // The anchors' span stays the same, so the size delta changes by the same amount as the size:
    // at size 150 with delta -50, asking for 120 gives -80.
    SetSizeDelta(_sizeDelta + (size - Size()));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const Vector2 current = Size();
    Vector2 delta = _sizeDelta;
    (axis == 0 ? delta.x : delta.y) += size - (axis == 0 ? current.x : current.y);
    SetSizeDelta(delta);
}

// Both anchors go to the chosen edge, so the span is zero and the size delta is the size itself;
// the other axis is left alone. Top with inset 10, size 40 and pivot 0.5 gives -10 - 20 = -30,
// placing the rect from 10 to 50 below the edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 anchored = AnchoredPosition();
    float& along = axis == 0 ? anchored.x : anchored.y;
    const float pivot = axis == 0 ? _pivot.x : _pivot.y;
    along = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    (axis == 0 ? _anchorMin.x : _anchorMin.y) = anchor;
    (axis == 0 ? _anchorMax.x : _anchorMax.y) = anchor;
    (axis == 0 ? _sizeDelta.x : _sizeDelta.y) = size;
    Commit(anchored);
}

// In the rect's own space, with the pivot at the origin: width 100 and pivot 0.25 run from -25 to
// 75.
Rect RectTransform::GetRect() const
{
    Resolve();
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

} // namespace Runtime::UI
