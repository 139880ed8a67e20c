/*
 * Answers ray queries against the Bullet world, giving either the nearest hit or a list of all.
 * Both entry points turn origin, direction and distance into a segment and run it through the same
 * callback, which filters whole objects first and single colliders after. The nearest hit is
 * chosen inside the callback, while the full list is sorted and reduced to one hit per collider
 * afterwards.
 */
#include "runtime/physics/detail/BulletWorld.h"

#include <algorithm>

namespace Runtime::detail
{

namespace
{

// With `all` null it keeps only the nearest hit in `closest`; otherwise it appends to that list
// and leaves `found` false.
struct RayCallback : btCollisionWorld::RayResultCallback
{
    const PhysicsWorld::Impl& impl;
    uint32_t layerMask;
    bool hitTriggers;
    std::vector<RayHitInfo>* all;
    const void* ignoredOwner = nullptr;
    btVector3 from;
    btVector3 to;
    RayHitInfo closest;
    bool found = false;

    RayCallback(const PhysicsWorld::Impl& i, uint32_t mask, bool triggers, std::vector<RayHitInfo>* list,
                btVector3 f, btVector3 t)
        : impl(i), layerMask(mask), hitTriggers(triggers), all(list), from(f), to(t)
    {
    }

    // Coarse filter per object. One object can stand for several colliders on different layers, so
    // addSingleResult checks the layer of the collider actually hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsWorld::Impl::ObjectInfo info = impl.Info(object);
        if (info.trigger && !hitTriggers)
        {
            return false;
        }
        // Skipped here, before the exact test: a compound body is the costliest shape to walk.
        if (ignoredOwner != nullptr && info.body != nullptr && info.body->owner == ignoredOwner)
        {
            return false;
        }
        return (info.layerBits & layerMask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        int index = -1;
        int triangle = -1;
        if (r.m_localShapeInfo != nullptr)
        {
            // For a compound, Bullet sets the shape part to -1 and puts the child index in
            // m_triangleIndex. So part -1 with index 2 means child 2, while part 0 with index 57
            // is triangle 57 of a mesh.
            index = r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
            triangle = r.m_localShapeInfo->m_triangleIndex;
        }
        const ColliderRec* c = impl.Resolve(r.m_collisionObject, index);
        if (c == nullptr || (layerMask & (1u << (c->desc.layer & 31))) == 0)
        {
            // Returning the fraction unchanged rejects the hit without shortening the ray, so
            // colliders behind it are still found.
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        normal.normalize();
        RayHitInfo hit;
        hit.distance = r.m_hitFraction * (to - from).length();
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = FromBt(normal);
        hit.collider = c->owner;
        hit.body = c->body != nullptr ? c->body->owner : nullptr;
        // For other shapes the value may be a compound's child index, so it is not passed on.
        hit.triangleIndex = c->desc.type == ShapeType::Mesh ? triangle : -1;
        m_collisionObject = r.m_collisionObject;
        if (all != nullptr)
        {
            all->push_back(hit);
            // The ray keeps its full length here, so farther objects are still tested.
            return m_closestHitFraction;
        }
        // The fraction starts at 1 and shrinks with each nearer hit, which lets Bullet skip what
        // lies beyond. On a tie the first hit stays.
        if (r.m_hitFraction < m_closestHitFraction)
        {
            m_closestHitFraction = r.m_hitFraction;
            closest = hit;
            found = true;
        }
        return m_closestHitFraction;
    }
};

} // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RayHitInfo& hit, const void* ignoredOwner) const
{
    const float length = direction.Magnitude();
    // The negated tests also refuse NaN. `hit` is left untouched whenever the result is false.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f))
    {
        return false;
    }
    // An infinite distance becomes finite here, as the ray needs a real end point.
    maxDistance = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin);
    // Dividing by the length means the direction need not be normalized: (0, 0, 5) with distance
    // 10 is scaled by 2 to (0, 0, 10).
    const btVector3 to = ToBt(origin + direction * (maxDistance / length));
    RayCallback callback(*_impl, layerMask, hitTriggers, nullptr, from, to);
    callback.ignoredOwner = ignoredOwner;
    _impl->world->rayTest(from, to, callback);
    if (!callback.found)
    {
        return false;
    }
    hit = callback.closest;
    return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                              bool hitTriggers, std::vector<RayHitInfo>& hits) const
{
    hits.clear();
    const float length = direction.Magnitude();
    if (!(length > 1e-6f) || !(maxDistance > 0.0f))
    {
        return;
    }
    maxDistance = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * (maxDistance / length));
    RayCallback callback(*_impl, layerMask, hitTriggers, &hits, from, to);
    _impl->world->rayTest(from, to, callback);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHitInfo& a, const RayHitInfo& b) { return a.distance < b.distance; });
    // One hit per collider: its nearest.
    size_t kept = 0;
    // Compacts in place: sorted hits A, B, A become A, B. The first entry of a collider is its
    // nearest, and `kept` never passes `i`, so no unread hit is overwritten.
    for (size_t i = 0; i < hits.size(); ++i)
    {
        bool seen = false;
        for (size_t j = 0; j < kept && !seen; ++j)
        {
            seen = hits[j].collider == hits[i].collider;
        }
        if (!seen)
        {
            hits[kept++] = hits[i];
        }
    }
    hits.resize(kept);
}

} // namespace Runtime::detail
