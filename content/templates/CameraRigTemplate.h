#pragma once

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

namespace Runtime
{
class GameObject;
} // namespace Runtime

// The race camera rig, in the active scene: "CameraRig" (CameraController, FOVController) >
// "Polar" > "Elevate" > "Shake" (CameraShake) > "Main Camera" (Camera), behind and above the car.
Runtime::GameObject& CameraRigTemplate(Runtime::Vector3 position, Runtime::Quaternion rotation);
