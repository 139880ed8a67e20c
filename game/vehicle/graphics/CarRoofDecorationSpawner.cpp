/*
 * Builds and removes the roof item at this object's place in the scene. Spawn hangs a fresh parent
 * object here and the item under it, and Clear destroys the parent. Spawn stores the new parent
 * over the old reference, so Clear has to come first when an item is already there.
 */
#include "game/vehicle/graphics/CarRoofDecorationSpawner.h"

#include "game/vehicle/graphics/CarPartLayer.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"

namespace
{
void ResetLocal(Runtime::Transform& t)
{
    t.SetLocalPosition(Runtime::Vector3::Zero());
    t.SetLocalRotation(Runtime::Quaternion::Identity());
    t.SetLocalScale(Runtime::Vector3::One());
}
} // namespace

void CarRoofDecorationSpawner::Clear()
{
    if (Runtime::GameObject* parent = _myDecorationParent.Get())
    {
        parent->SetActive(false);
        Runtime::Destroy(*parent);
    }
    _myDecorationParent.Reset();
}

void CarRoofDecorationSpawner::Spawn(const ModelTemplate& decoration)
{
    Runtime::Scene& scene = GetGameObject().GetScene();
    Runtime::GameObject& parent = scene.CreateGameObject("DecorationParent");
    parent.GetTransform().SetParent(&GetTransform(), false);
    ResetLocal(parent.GetTransform());
    _myDecorationParent = parent;
    // An empty template still leaves the parent, so DecorationParent() is set after Spawn with no
    // item under it.
    if (decoration)
    {
        Runtime::GameObject& item =
            Runtime::Instantiate([&]() -> Runtime::GameObject& { return decoration(scene); });
        item.GetTransform().SetParent(&parent.GetTransform(), false);
        ResetLocal(item.GetTransform());
    }
    PutOnCarLayer(parent);
}
