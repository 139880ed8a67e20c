/*
 * Gives static access to the one physics scene: settings pass straight through, ray queries go to
 * its world, and raw hits are converted to RaycastHit on the way out. Queries first check that a
 * world exists and report no hit otherwise. Simulate runs a step and then the callbacks, for
 * callers without an engine loop.
 */
#include "runtime/physics/Physics.h"

#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/detail/PhysicsScene.h"

namespace Runtime
{
namespace
{

// An explicit Ignore or Collide wins; only UseGlobal falls through to the scene's setting, read at
// the time of the query.
bool HitTriggers(QueryTriggerInteraction triggers)
{
    switch (triggers)
    {
    case QueryTriggerInteraction::Ignore:
        return false;
    case QueryTriggerInteraction::Collide:
        return true;
    case QueryTriggerInteraction::UseGlobal:
        break;
    }
    return detail::PhysicsScene::Get().QueriesHitTriggers();
}

RaycastHit ToHit(const detail::RayHitInfo& info)
{
    RaycastHit hit;
    hit.point = info.point;
    hit.normal = info.normal;
    hit.distance = info.distance;
    hit.collider = static_cast<Collider*>(info.collider);
    hit.rigidbody = static_cast<Rigidbody*>(info.body);
    // Without a body the collider is dereferenced, so every hit passed in must carry a collider.
    hit.transform = hit.rigidbody != nullptr ? &hit.rigidbody->GetTransform() : &hit.collider->GetTransform();
    hit.triangleIndex = info.triangleIndex;
    return hit;
}

} // namespace

Vector3 Physics::Gravity()
{
    return detail::PhysicsScene::Get().Gravity();
}

void Physics::SetGravity(Vector3 gravity)
{
    detail::PhysicsScene::Get().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers()
{
    return detail::PhysicsScene::Get().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit)
{
    detail::PhysicsScene::Get().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    // The scene records which layers do collide, the opposite of this call's flag, so the value is
    // negated here and again in GetIgnoreLayerCollision.
    detail::PhysicsScene::Get().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    return !detail::PhysicsScene::Get().LayersCollide(layer1, layer2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers, const Rigidbody* ignoredBody)
{
    detail::PhysicsScene& scene = detail::PhysicsScene::Get();
    // A query made before there is a world ends here, leaving the caller's hit untouched.
    if (!scene.HasWorld())
    {
        return false;
    }
    detail::RayHitInfo info;
    if (!scene.World().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), info,
                               ignoredBody))
    {
        return false;
    }
    // Written only on success, so after a miss the caller's hit still holds its earlier contents.
    hit = ToHit(info);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    detail::PhysicsScene& scene = detail::PhysicsScene::Get();
    if (!scene.HasWorld())
    {
        return hits;
    }
    std::vector<detail::RayHitInfo> infos;
    scene.World().RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(triggers), infos);
    hits.reserve(infos.size());
    // Converted one for one, so the result keeps the order the world returned.
    for (const detail::RayHitInfo& info : infos)
    {
        hits.push_back(ToHit(info));
    }
    return hits;
}

void Physics::Simulate(float dt)
{
    detail::PhysicsScene& scene = detail::PhysicsScene::Get();
    // The step comes first, so the callbacks delivered next include the contacts it produced.
    scene.Step(dt);
    scene.Deliver();
}

} // namespace Runtime
