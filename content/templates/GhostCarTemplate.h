#pragma once

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime

// A ghost car: the root "GhostCar" (layer "Car") with a kinematic Rigidbody and no collider, so it
// passes through everything and pushes nothing, a ModulesController for its graphics and playback
// modules, and the same "Body" with attachment points as the player's car. No input, no force model.
Runtime::GameObject& GhostCarTemplate(Runtime::Scene& scene,
                                      Runtime::Vector3 position = Runtime::Vector3::Zero(),
                                      Runtime::Quaternion rotation = Runtime::Quaternion::Identity());
Runtime::GameObject& GhostCarTemplate(Runtime::Vector3 position, Runtime::Quaternion rotation);
