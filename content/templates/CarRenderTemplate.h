#pragma once

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime

// A menu picture's car: the root carries the CarRenderAnimator (floating, fall-in), its "Body" the
// CarObjectView and CarObjectPresenter over the car models, like a race car's look without driving.
Runtime::GameObject& CarRenderTemplate(Runtime::Scene& scene);
