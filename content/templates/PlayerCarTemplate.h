#pragma once

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime

// The player's car: the root "PlayerCar" (tag "Player", layer "Car") carries the Rigidbody, the
// ModulesController and the modules SimpleCarControls, InputModule, CarSpeedModule,
// CarSuspensionModule, CarNitroModule, DrivingPointsModule, CarDriftingModule, the collision
// reactions (CarCollisionModule, SpeedLimitOnCollisionModule, SparksOnCollisionModule,
// CameraShakeOnCollisionModule, ResetToTrackModule) and RegionModule. Children:
//   "Collider"         box collider (tag "Player", layer "Car") with the CollisionDetector for
//                      "Obstacle" and the RegionDetector for "Region"
//   "CenterOfMass"
//   "GroundPoints"     four ground points, forward axes down
//   "SuspensionPoints" four SuspensionWheels, forward axes down
//   "Body"             the visible body with its CarInverseGimbal; empty attachment points
//                      "Thrusters", "BrakeLights", "Roof" and "Decal" for graphics and later modules.
// The root rests PlayerCarTuning::RestHeight above the road. The caller finds and initialises the
// modules (FindModules, car parameters, Initialize).
Runtime::GameObject& PlayerCarTemplate(Runtime::Scene& scene,
                                       Runtime::Vector3 position = Runtime::Vector3::Zero(),
                                       Runtime::Quaternion rotation = Runtime::Quaternion::Identity());
// In the active scene.
Runtime::GameObject& PlayerCarTemplate(Runtime::Vector3 position, Runtime::Quaternion rotation);
