/*
 * Turns Bullet's contact points into enter, stay and exit events for pairs of colliders. The pair
 * list outlives the step and is sorted by collider ids. GatherContacts resets the per-step fields,
 * adds every usable point to its pair, then compares the previous touching state with the new one
 * to choose the event. BreakPairs ends a single collider's contacts outside that cycle.
 */
#include "runtime/physics/detail/BulletWorld.h"

#include <algorithm>

namespace Runtime::detail
{

// Callers pass the collider with the lower id first, otherwise one contact could end up in two
// pairs. An insertion may move other pairs, so the returned reference should not be kept past the
// next call.
PairRec& PhysicsWorld::Impl::FindOrInsertPair(ColliderRec* first, ColliderRec* second)
{
    const auto key = std::make_pair(first->id, second->id);
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const PairRec& p, const auto& k) { return std::make_pair(p.a, p.b) < k; });
    if (it != pairs.end() && it->a == first->id && it->b == second->id)
    {
        return *it;
    }
    PairRec p;
    p.a = first->id;
    p.b = second->id;
    p.ca = first;
    p.cb = second;
    p.trigger = first->desc.isTrigger || second->desc.isTrigger;
    const Vector3 va = first->body != nullptr ? first->body->preVelocity : Vector3::Zero();
    const Vector3 vb = second->body != nullptr ? second->body->preVelocity : Vector3::Zero();
    // Taken when the pair is created, from the bodies' preVelocity: if the first moves at 3 m/s
    // along x and the second is static, this is -3 along x.
    p.relativeVelocity = vb - va;
    return *pairs.insert(it, p);
}

void PhysicsWorld::Impl::Emit(const PairRec& p, Phase phase, Vector3 impulse)
{
    static constexpr ContactEventType collision[] = {
        ContactEventType::CollisionEnter, ContactEventType::CollisionStay, ContactEventType::CollisionExit};
    static constexpr ContactEventType trigger[] = {
        ContactEventType::TriggerEnter, ContactEventType::TriggerStay, ContactEventType::TriggerExit};
    // Also true for Stay; only an Exit event leaves impulse, velocity and contacts at their
    // defaults.
    const bool enter = phase != Phase::Exit;
    ContactEvent e;
    e.type = p.trigger ? trigger[static_cast<int>(phase)] : collision[static_cast<int>(phase)];
    e.colliderA = p.ca->owner;
    e.bodyA = p.ca->body != nullptr ? p.ca->body->owner : nullptr;
    e.colliderB = p.cb->owner;
    e.bodyB = p.cb->body != nullptr ? p.cb->body->owner : nullptr;
    if (enter)
    {
        e.impulse = impulse;
        e.relativeVelocity = p.relativeVelocity;
        e.contactCount = p.count;
        e.contacts = p.contacts;
    }
    events->push_back(e);
}

void PhysicsWorld::Impl::GatherContacts()
{
    for (PairRec& p : pairs)
    {
        // Only per-step fields are reset; touching and pending must carry over from the previous
        // step.
        p.seen = false;
        p.touchingNow = false;
        p.stepImpulse = Vector3::Zero();
        p.count = 0;
    }
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j)
        {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Resolved for each point, since the index can lead to different colliders of one
            // body; a single manifold may therefore feed several pairs.
            ColliderRec* c0 = Resolve(o0, pt.m_index0);
            ColliderRec* c1 = Resolve(o1, pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1 || !LayersCollide(c0->desc.layer, c1->desc.layer))
            {
                continue;
            }
            // Ordering by id makes the pair independent of which object Bullet lists first.
            const bool firstIs0 = c0->id < c1->id;
            PairRec& p = firstIs0 ? FindOrInsertPair(c0, c1) : FindOrInsertPair(c1, c0);
            p.seen = true;
            const float distance = pt.getDistance();
            // A trigger needs real overlap, so a distance of exactly 0 does not count; a solid
            // contact already counts at ContactOffset.
            const bool touching = p.trigger ? distance < 0.0f : distance <= PhysicsWorld::ContactOffset;
            const btVector3 impulseOn0 = pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                                         pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                                         pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
            // Impulse and normal are worked out for body 0. When the first collider is on body 1
            // they are reversed, so (0, 5, 0) is added as (0, -5, 0).
            const float sign = firstIs0 ? 1.0f : -1.0f;
            // Summed before the touching and MaxContacts checks, so points that are not yet
            // touching, or for which no sample is stored, still count towards the impulse.
            p.stepImpulse += FromBt(impulseOn0) * sign;
            if (touching)
            {
                p.touchingNow = true;
                if (p.count < ContactEvent::MaxContacts)
                {
                    ContactSample& s = p.contacts[p.count++];
                    s.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                    s.normal = FromBt(pt.m_normalWorldOnB) * sign;
                    s.separation = distance;
                }
            }
        }
    }
    for (PairRec& p : pairs)
    {
        if (!p.seen)
        {
            // No points are left, so a touching pair gets its Exit here and the erase below drops
            // it.
            if (p.touching)
            {
                Emit(p, Phase::Exit, Vector3::Zero());
            }
            continue;
        }
        if (!p.touching && p.touchingNow)
        {
            // With 2 N·s pending from an earlier step and 3 in this one along the same direction,
            // Enter reports 5.
            Emit(p, Phase::Enter, p.pending + p.stepImpulse);
            p.touching = true;
            p.pending = Vector3::Zero();
        }
        else if (p.touching && p.touchingNow)
        {
            Emit(p, Phase::Stay, p.stepImpulse);
        }
        else if (p.touching && !p.touchingNow)
        {
            Emit(p, Phase::Exit, Vector3::Zero());
            p.touching = false;
            p.pending = Vector3::Zero();
        }
        else if (!p.touching)
        {
            // Bullet may take part of a hit on the step before contact (speculative contact);
            // the impact reported on entering covers both.
            p.pending += p.stepImpulse;
        }
    }
    // remove_if keeps the remaining pairs in order, which the binary search in FindOrInsertPair
    // relies on. A pair dropped here also loses its pending impulse.
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const PairRec& p) { return !p.seen; }),
                pairs.end());
}

void PhysicsWorld::Impl::BreakPairs(const ColliderRec& c)
{
    // Exits are emitted before the erase and while both collider records still exist, because Emit
    // reads the owners through them.
    for (const PairRec& p : pairs)
    {
        if ((p.ca == &c || p.cb == &c) && p.touching)
        {
            Emit(p, Phase::Exit, Vector3::Zero());
        }
    }
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [&](const PairRec& p) { return p.ca == &c || p.cb == &c; }),
                pairs.end());
}

} // namespace Runtime::detail
