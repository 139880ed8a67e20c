#pragma once

namespace Runtime
{
class Camera;
class GameObject;
class Scene;
} // namespace Runtime
class ReplayView;

// The replay viewer's controls over the camera: a bottom bar with play/pause ("ReplayPlay"), the time
// bar ("ReplayTimeBar") and the time read-out ("ReplayTime" of "ReplayDuration"), the speeds
// ("ReplaySpeed0" … "ReplaySpeed4": 0.25x to 4x), the camera mode ("ReplayCamera"), the followed
// car ("ReplayFollowed", "ReplayNextCar") and Back ("ReplayBack"). Behind them a full-screen area
// ("ReplayDragArea") turns the orbit camera when dragged.
ReplayView& ReplayTemplate(Runtime::Scene& scene, Runtime::Camera& camera, Runtime::GameObject& cameraObject);
