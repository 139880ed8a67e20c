#pragma once

namespace Runtime
{
class GameObject;
class Scene;
class Transform;
} // namespace Runtime

// A ghost's overhead name badge: "ProfileDisplay" above `car`, a world-space canvas turned to the
// camera (CanvasBillboard) with a CanvasGroup the ghost's graphics fade, and a
// UserProfilePresenter + UserProfileView showing the driver's avatar badge and nickname once a
// profile is set. 280 × 72 UI units at 0.01 m each.
Runtime::GameObject& GhostProfileDisplayTemplate(Runtime::Scene& scene, Runtime::Transform& car);

// Height of the badge's centre above the car's origin, in metres.
constexpr float GhostProfileDisplayHeight = 1.75f;
