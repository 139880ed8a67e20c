/*
 * Stores each node's pose relative to its parent and derives world values on demand. Setters write
 * local values and mark the node and its descendants dirty; world getters call UpdateCache, which
 * cleans the ancestors first. World-space setters convert through the parent and end in the local
 * setters. SetParent changes the child lists and the scene's root list together, so a node is
 * listed either under its parent or among the roots.
 */
#include "runtime/core/Transform.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"

#include <algorithm>

namespace Runtime
{

namespace
{
// An axis with zero parent scale gets 0 instead of infinity or NaN, which would spread into the
// matrices below it.
float SafeDivide(float a, float b)
{
    return b != 0.0f ? a / b : 0.0f;
}
} // namespace

void Transform::MarkDirty()
{
    // A dirty node's whole subtree is already dirty: nodes are only cleaned top-down.
    if (_dirty)
        return;
    _dirty = true;
    _inverseDirty = true;
    _hasChanged = true;
    for (Transform* child : _children)
        child->MarkDirty();
}

// Unlike MarkDirty, this goes on below nodes that are already dirty, so the changed flag is raised
// on the entire subtree after a move.
void Transform::MarkSubtreeDirty()
{
    _dirty = true;
    _inverseDirty = true;
    _hasChanged = true;
    for (Transform* child : _children)
        child->MarkSubtreeDirty();
}

// Recurses up to the first clean ancestor and fills in results on the way back down. A clean node
// therefore has only clean ancestors, which the early return in MarkDirty depends on.
void Transform::UpdateCache() const
{
    if (!_dirty)
        return;
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent)
    {
        _parent->UpdateCache();
        _localToWorld = _parent->_localToWorld * local;
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Multiplied per axis: a parent scale of (2, 2, 2) and a local scale of (3, 1, 1) give (6,
        // 2, 2).
        _lossyScale = Vector3::Scale(_parent->_lossyScale, _localScale);
    }
    else
    {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
    // The inverse is only marked stale here; WorldToLocalMatrix computes it on request, so nodes
    // that are never asked for it skip the cost.
    _inverseDirty = true;
}

Vector3 Transform::Position() const
{
    UpdateCache();
    return _localToWorld.GetPosition();
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetLocalPosition(Vector3 position)
{
    _localPosition = position;
    MarkDirty();
}

Quaternion Transform::Rotation() const
{
    UpdateCache();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    // World rotation is parent * local, so the local part is the parent's inverse times the wanted
    // rotation, in that order.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    _localRotation = Quaternion::Normalize(rotation);
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation)
{
    _localPosition = position;
    _localRotation = Quaternion::Normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale)
{
    _localScale = scale;
    MarkDirty();
}

Vector3 Transform::LossyScale() const
{
    UpdateCache();
    return _lossyScale;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    UpdateCache();
    return _localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const
{
    UpdateCache();
    if (_inverseDirty)
    {
        _worldToLocal = _localToWorld.Inverse();
        _inverseDirty = false;
    }
    return _worldToLocal;
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    // Self turns the offset but does not scale it, so a distance of 2 stays 2 in the world even on
    // a scaled node.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo)
{
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(Vector3 axis, float angleDegrees, Space relativeTo)
{
    const Quaternion delta = Quaternion::AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDegrees)
{
    const Quaternion delta = Quaternion::AngleAxis(angleDegrees, axis);
    // Both arguments are worked out from the old pose before either is stored.
    SetPositionAndRotation(point + delta * (Position() - point), delta * Rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    const Vector3 forward = worldPosition - Position();
    // A target at this very position gives no direction, so the rotation is left alone.
    if (forward.SqrMagnitude() > 0.0f)
        SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::RemoveChild(Transform& child)
{
    auto it = std::find(_children.begin(), _children.end(), &child);
    if (it != _children.end())
        _children.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    if (parent && (parent == this || parent->IsChildOf(*this)))
    {
        Log::Error("Cannot parent '" + Name() + "' under itself or one of its children");
        return;
    }
    if (GetGameObject()._destroying || (parent && parent->GetGameObject()._destroying))
    {
        Log::Warning("Cannot reparent '" + Name() + "': it or the new parent is being destroyed");
        return;
    }
    // Read before the links change, while the cache still describes the pose under the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    GameObject& self = GetGameObject();
    if (_parent)
        _parent->RemoveChild(*this);
    else
        self.GetScene().RemoveRoot(self);
    _parent = parent;
    if (parent)
    {
        parent->_children.push_back(this);
        Scene& target = parent->GetGameObject().GetScene();
        if (&target != &self.GetScene())
            self.GetScene().MoveTree(self, target);
    }
    else
        self.GetScene().AddRoot(self);

    if (worldPositionStays)
    {
        if (parent)
        {
            // Solves parent * local = world for each part; a world scale of 6 under a parent scale
            // of 2 becomes a local 3.
            const Vector3 parentScale = parent->LossyScale();
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = Quaternion::Normalize(Quaternion::Inverse(parent->Rotation()) * worldRotation);
            _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
        }
        else
        {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are kept, since the same numbers now mean another world
    // pose.
    MarkSubtreeDirty();
    // Both refreshes come last, so they see the finished links and the final local values.
    self.RefreshDestroyPending();
    self.RefreshActive();
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->_parent)
    {
        if (t == &ancestor)
            return true;
    }
    return false;
}

int Transform::SiblingIndex() const
{
    const std::vector<Transform*>* siblings = _parent ? &_parent->_children : nullptr;
    if (siblings)
    {
        auto it = std::find(siblings->begin(), siblings->end(), this);
        return static_cast<int>(it - siblings->begin());
    }
    const auto& roots = GetGameObject().GetScene().RootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), &GetGameObject());
    return static_cast<int>(it - roots.begin());
}

namespace
{
// Erases before it clamps and inserts, so index is the final position: moving A to 1 in [A, B, C]
// gives [B, A, C]. Oversized values, such as the one SetAsLastSibling passes, end up last.
template <class T> void MoveWithin(std::vector<T*>& items, T* item, int index)
{
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end())
        return;
    items.erase(it);
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(items.size())));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
}
} // namespace

void Transform::SetSiblingIndex(int index)
{
    if (_parent)
        MoveWithin(_parent->_children, this, index);
    else
        MoveWithin(GetGameObject().GetScene()._roots, &GetGameObject(), index);
}

// Takes one name off the path per round: "a/b" steps to the child "a", then looks for "b" below
// it. The first child with a matching name is followed, with no return to a later namesake. A
// trailing slash changes nothing, so "a/" finds "a".
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty())
    {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
        {
            if (child->GetGameObject().Name() == name)
            {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Still being at this node means the path was empty, which counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren()
{
    while (!_children.empty())
        _children.front()->SetParent(nullptr, true);
}

} // namespace Runtime
