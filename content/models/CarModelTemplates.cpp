/*
 * Assembles a complete car model: the body from CarModels, then empty spots where decals and roof
 * items can be spawned. The spots are placed from CarModels::DimensionsOf, so they follow each
 * template's shape without knowing how it is meshed. CarModelTemplates wraps BuildCarModel in one
 * function per template, so a model is built only when its function is called.
 */
#include "content/models/CarModelTemplates.h"

#include "content/models/CarModels.h"
#include "content/models/DecalPictures.h"
#include "content/models/RoofItems.h"
#include "game/vehicle/graphics/CarDecalSetter.h"
#include "game/vehicle/graphics/CarRoofDecorationSetter.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"

#include <algorithm>
#include <string>

using namespace Runtime;

namespace
{
// Out of the paint, so the picture does not flicker into it.
constexpr float Lift = 0.015f;

// The child is created in its parent's scene and then attached, so a model stays whole within the
// scene it was asked for.
GameObject& Child(GameObject& parent, std::string name)
{
    GameObject& child = parent.GetScene().CreateGameObject(std::move(name));
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

// A spot's forward axis points out of the body; its up axis is the picture's top.
Ref<CarDecalSpawner> DecalSpot(GameObject& list, const char* name, Vector3 at, Quaternion facing, float size)
{
    GameObject& spot = Child(list, name);
    spot.GetTransform().SetLocalPosition(at);
    spot.GetTransform().SetLocalRotation(facing);
    spot.GetTransform().SetLocalScale(Vector3::One() * size);
    return spot.AddComponent<CarDecalSpawner>();
}

Ref<CarDecalSpawnersList>
DecalVariant(GameObject& parent, const char* name,
             std::vector<Ref<CarDecalSpawner>> (*spots)(GameObject&, const CarModels::Dimensions&),
             const CarModels::Dimensions& d)
{
    // The list object must exist before the spots, because the spots function hangs them under it.
    GameObject& list = Child(parent, name);
    return list.AddComponent<CarDecalSpawnersList>(spots(list, d));
}

std::vector<Ref<CarDecalSpawner>> Doors(GameObject& list, const CarModels::Dimensions& d)
{
    // Centred on the flank's height and filling 0.9 of it. Template 0 has Bottom at -0.345 and
    // Deck at 0.075, so the picture is centred at -0.135 with a size of 0.378.
    const float y = (d.Bottom + d.Deck) * 0.5f;
    const float size = (d.Deck - d.Bottom) * 0.9f;
    return {DecalSpot(list, "Left", {-d.SideX - Lift, y, d.SideZ}, Quaternion::Euler(0, -90, 0), size),
            DecalSpot(list, "Right", {d.SideX + Lift, y, d.SideZ}, Quaternion::Euler(0, 90, 0), size)};
}

std::vector<Ref<CarDecalSpawner>> Bonnet(GameObject& list, const CarModels::Dimensions& d)
{
    // Lying on the bonnet, its top towards the nose.
    const Quaternion facing = Quaternion::Euler(-90, 180, 0);
    // The bonnet stripe rises 0.015 above the deck, so this height of 0.045 clears it.
    const float y = d.Deck + 0.03f + Lift;
    if (d.Scoop)
    {
        // One picture goes on each side of the scoop, which is 0.275 wide from its middle. At a
        // width of 1.95 the size is capped at 0.4 and the centres lie 0.585 out.
        const float size = std::min(0.4f, d.Width * 0.22f);
        const float x = d.Width * 0.3f;
        return {DecalSpot(list, "Left", {-x, y, d.BonnetZ}, facing, size),
                DecalSpot(list, "Right", {x, y, d.BonnetZ}, facing, size)};
    }
    return {DecalSpot(list, "Middle", {0, y, d.BonnetZ}, facing, std::min(0.6f, d.Width * 0.35f))};
}
} // namespace

GameObject& BuildCarModel(Scene& scene, int carTemplateID)
{
    GameObject& root = scene.CreateGameObject("CarModel" + std::to_string(carTemplateID));
    // The nozzles hang under "Thrusters" so they can turn on their own.
    Child(root, "Thrusters");
    // The root has no "BrakeLights" child, so the lamps go straight under it. An unknown ID gives
    // template 0's body and dimensions alike, though the root keeps the number it was given.
    CarModels::Build(root, carTemplateID);
    const CarModels::Dimensions d = CarModels::DimensionsOf(carTemplateID);

    GameObject& decals = Child(root, "DecalPositions");
    // Position in this vector is the decal variant's number, and a braced list is evaluated in
    // order, so Doors stays 0 and Bonnet 1.
    root.AddComponent<CarDecalSetter>(
        DecalPictures(), std::vector<Ref<CarDecalSpawnersList>>{DecalVariant(decals, "Doors", Doors, d),
                                                                DecalVariant(decals, "Bonnet", Bonnet, d)});

    GameObject& roofs = Child(root, "RoofPositions");
    GameObject& roofList = Child(roofs, "Roof");
    GameObject& roofSpot = Child(roofList, "Middle");
    // RoofY is the top of the roll cage where there is one, otherwise of the roof panel. The scale
    // below follows the roof's width: template 7 has 0.72, giving about 0.8, while template 0 has
    // 1.06 and is held at 1.1.
    roofSpot.GetTransform().SetLocalPosition({0, d.RoofY, d.RoofZ});
    // The items are made for a roof about a metre wide.
    roofSpot.GetTransform().SetLocalScale(Vector3::One() * std::clamp(d.RoofWidth / 0.9f, 0.7f, 1.1f));
    auto& roofSpawners = roofList.AddComponent<CarRoofDecorationSpawnersList>(
        std::vector<Ref<CarRoofDecorationSpawner>>{roofSpot.AddComponent<CarRoofDecorationSpawner>()});
    root.AddComponent<CarRoofDecorationSetter>(RoofItems(),
                                               std::vector<Ref<CarRoofDecorationSpawnersList>>{roofSpawners});
    return root;
}

// Built on the first call and shared by all later ones; initialisation of a function's static is
// thread-safe.
std::shared_ptr<const CarModelCatalogue> CarModelTemplates()
{
    static const std::shared_ptr<const CarModelCatalogue> catalogue = []
    {
        auto models = std::make_shared<CarModelCatalogue>();
        // The index in Cars equals the template ID, so the order must not change. The ID is
        // captured by value because the loop variable is gone when the function runs.
        for (int id = 0; id < CarModels::TemplateCount; ++id)
            models->Cars.push_back({[id](Scene& scene) -> GameObject& { return BuildCarModel(scene, id); }});
        return models;
    }();
    return catalogue;
}
