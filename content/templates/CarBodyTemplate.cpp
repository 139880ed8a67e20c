/*
 * Creates the "Body" object and four empty children that only mark places, at fixed offsets in the
 * body's own space.
 */
#include "content/templates/CarBodyTemplate.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"

#include <string>

using namespace Runtime;

namespace
{
void Point(Scene& scene, Transform& parent, std::string name, Vector3 localPosition)
{
    GameObject& point = scene.CreateGameObject(std::move(name));
    point.GetTransform().SetParent(&parent, false);
    // Set after parenting, so the offset counts from the body and not from the scene's origin.
    point.GetTransform().SetLocalPosition(localPosition);
}
} // namespace

GameObject& CarBodyTemplate(Scene& scene, Transform& parent)
{
    GameObject& body = scene.CreateGameObject("Body");
    body.GetTransform().SetParent(&parent, false);
    Transform& at = body.GetTransform();
    // Forward is +z, so -2.1 is the tail. Other code may look these points up by name, so keep the
    // names.
    Point(scene, at, "Thrusters", {0.0f, 0.25f, -2.1f});
    Point(scene, at, "BrakeLights", {0.0f, 0.45f, -2.1f});
    Point(scene, at, "Roof", {0.0f, 0.7f, -0.2f});
    Point(scene, at, "Decal", {0.0f, 0.7f, 1.2f});
    return body;
}
