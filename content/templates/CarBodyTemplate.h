#pragma once

namespace Runtime
{
class GameObject;
class Scene;
class Transform;
} // namespace Runtime

// The visible body shared by the player's and the ghosts' cars: "Body" under `parent`, with the
// empty attachment points "Thrusters", "BrakeLights", "Roof" and "Decal" where the car's graphics,
// nozzles, brake lights, roof item and decal go.
Runtime::GameObject& CarBodyTemplate(Runtime::Scene& scene, Runtime::Transform& parent);
