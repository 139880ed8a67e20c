#pragma once

#include "runtime/math/Vector3.h"
#include "runtime/physics/QueryTriggerInteraction.h"
#include "runtime/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Runtime
{

class Rigidbody;

// Queries and settings of the physics world shared by all loaded scenes.
class Physics
{
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr uint32_t AllLayers = ~0u;
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal see triggers; true by default.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Layer collision matrix: every pair of layers collides until told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The nearest collider along the ray within maxDistance, on a layer of layerMask. The direction
    // need not be normalised; a zero direction hits nothing. Rays starting inside a shape do not hit it.
    // The colliders of `ignoredBody` (its own and those that follow it) are not seen: a body's rays
    // about its surroundings skip it before any exact test.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Rigidbody* ignoredBody = nullptr);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
    {
        return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
               uint32_t layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Steps the world by dt and delivers the contact callbacks at once. The engine's PhysicsSystem
    // does this every fixed step; tools and tests without an engine call it directly.
    static void Simulate(float dt);
};

} // namespace Runtime
