#pragma once

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime

// The menus' car pictures: the scene "CarRenderSystem" (the stage: two cameras, light, backdrop and
// the shadow under the cars) and the system's object, which sits far above any track so the stage
// never shows in another view.
void RegisterCarRenderScene();
Runtime::GameObject& CarRenderSystemTemplate(Runtime::Scene& scene);
