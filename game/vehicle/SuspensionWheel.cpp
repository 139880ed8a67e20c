/*
 * Each physics step casts a ray along the wheel's forward axis and feeds the hit distance to the
 * PID, whose output becomes a force on the body at the wheel's position. Nothing happens while the
 * suspension is switched off or no body is set.
 */
#include "game/vehicle/SuspensionWheel.h"

#include "runtime/core/GameObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"

void SuspensionWheel::Awake()
{
    if (!_rigidbody)
        _rigidbody = GetComponentInParent<Runtime::Rigidbody>();
}

void SuspensionWheel::Initialize(int) {}

void SuspensionWheel::Deinitialize() {}

void SuspensionWheel::FixedUpdate()
{
    if (!_suspensionActive)
        return;
    Runtime::Rigidbody* body = _rigidbody.Get();
    if (!body)
        return;
    const Runtime::Transform& transform = GetTransform();
    const Runtime::Vector3 origin = transform.Position();
    const Runtime::Vector3 direction = transform.Forward().Normalized();
    // With the default distances the ray reaches 0.5 + 0.5 = 1, so ground 0.8 away still counts.
    Runtime::RaycastHit hit;
    // Trigger volumes (checkpoints, regions) are not ground, nor is the car itself.
    if (!Runtime::Physics::Raycast(origin, direction, hit, _suspensionDistance + _hookDistance,
                                   Runtime::Physics::DefaultRaycastLayers,
                                   Runtime::QueryTriggerInteraction::Ignore, body))
        return;
    if (hit.collider->CompareTag("Obstacle"))
        return;
    const float f = _pidController.Update(_suspensionDistance, hit.distance);
    // A positive output pushes back along the ray, a negative one pulls towards the hit.
    body->AddForceAtPosition(direction * -f, origin, Runtime::ForceMode::Force);
}
