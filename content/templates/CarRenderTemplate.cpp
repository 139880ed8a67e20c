/*
 * Builds a car for pictures as root, "Body" and "CarParent", with the view and presenter on the
 * body. The animator sits on the root but targets the body, so the root's own transform is left
 * for placing the car.
 */
#include "content/templates/CarRenderTemplate.h"

#include "content/models/CarModelTemplates.h"
#include "content/templates/NumberPlateTemplate.h"
#include "game/previews/CarRenderAnimator.h"
#include "game/vehicle/graphics/CarObjectPresenter.h"
#include "game/vehicle/graphics/CarObjectView.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"

using namespace Runtime;

namespace
{
// A slow swing there and back again, eased at both ends.
AnimationCurve Swing()
{
    // The ease itself covers only times 0 to 1; ping-pong wrapping on both sides extends it, so
    // time 1.25 reads the same as 0.75.
    AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    curve.SetPreWrapMode(WrapMode::PingPong);
    curve.SetPostWrapMode(WrapMode::PingPong);
    return curve;
}

// Drops in fast and settles with a small bounce.
AnimationCurve Landing()
{
    // Each key is time, value, in tangent, out tangent: it leaves 0 with slope 2.6, overshoots to
    // 1.06 at 0.7 and ends level at exactly 1.
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}
} // namespace

GameObject& CarRenderTemplate(Scene& scene)
{
    // Everything goes into the scene passed in, so the car can stand apart from the active scene.
    GameObject& root = scene.CreateGameObject("CarRenderCar");
    GameObject& body = scene.CreateGameObject("Body");
    body.GetTransform().SetParent(&root.GetTransform(), false);
    GameObject& carParent = scene.CreateGameObject("CarParent");
    carParent.GetTransform().SetParent(&body.GetTransform(), false);
    body.AddComponent<CarObjectView>(&carParent.GetTransform(), NumberPlateTemplate);
    body.AddComponent<CarObjectPresenter>(CarModelTemplates());

    auto& animator = root.AddComponent<CarRenderAnimator>();
    animator.SetTarget(&body.GetTransform());
    animator.SetPositionY({0.0f, 0.12f, 2.4f, Swing()});
    animator.SetRotationX({-1.2f, 1.2f, 3.1f, Swing()});
    animator.SetRotationZ({-1.5f, 1.5f, 3.7f, Swing()});
    animator.SetFall(2.5f, 0.45f, Landing());
    return root;
}
