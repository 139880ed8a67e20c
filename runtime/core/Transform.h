#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/Matrix4x4.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

#include <string_view>
#include <vector>

namespace Runtime
{

enum class Space
{
    World,
    Self,
};

// Position, rotation and scale of a GameObject, relative to its parent. World values are cached and
// recomputed only after something above or at this node changed, so per-frame reads are cheap.
// Every GameObject has exactly one, created with it; children always belong to their parent's scene.
class Transform final : public Component
{
public:
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);

    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // Degrees, each in [0, 360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    // World scale, exact without rotated non-uniform scales above.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }
    void SetUp(Vector3 up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }
    void SetRight(Vector3 right) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), right)); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angleDegrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up())
    {
        LookAt(target.Position(), worldUp);
    }

    Transform* Parent() const { return _parent; }
    // worldPositionStays keeps the world pose (local values recomputed); false keeps the local values.
    // A parent in another scene moves this object (and its children) into that scene. Parenting under
    // oneself or a descendant is refused with an error; so is moving an object into or out of a tree
    // that is being destroyed (from its OnDisable/OnDestroy).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(size_t index) const { return *_children[index]; }
    // Index among the parent's children, or among the scene's root objects for a root.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const
    {
        return WorldToLocalMatrix().MultiplyPoint3x4(point);
    }
    // Rotation only: lengths are kept.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const
    {
        return Quaternion::Inverse(Rotation()) * direction;
    }
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const
    {
        return WorldToLocalMatrix().MultiplyVector(vector);
    }
    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;

    // Set whenever this transform or one above it changes; cleared only by the reader.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

private:
    friend class GameObject;
    friend class Scene;
    Transform() = default;

    void MarkDirty();
    void MarkSubtreeDirty();
    void UpdateCache() const;
    void RemoveChild(Transform& child);

    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable Matrix4x4 _localToWorld = Matrix4x4::Identity();
    mutable Matrix4x4 _worldToLocal = Matrix4x4::Identity();
    mutable Quaternion _worldRotation = Quaternion::Identity();
    mutable Vector3 _lossyScale = Vector3::One();
    mutable bool _dirty = true;
    mutable bool _inverseDirty = true;
    bool _hasChanged = true;
};

} // namespace Runtime

#include "runtime/core/detail/HierarchyTemplates.h"
