/*
 * Builds small roof decorations from coloured primitives and offers them through one shared
 * catalogue. A builder function sets a colour and a slot on a MeshBuilder, adds its shapes, and
 * passes the result to Finish, which turns it into a game object with a mesh and a material list.
 * The catalogue holds the builder functions, not finished objects, so a model is made only when an
 * entry is called with a scene.
 */
#include "content/models/RoofItems.h"

#include "content/models/MeshBuilder.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"

#include <string>

using Runtime::Color32;
using Runtime::Quaternion;
using Runtime::Vector2;
using Runtime::Vector3;

namespace
{
constexpr Color32 Carbon{38, 40, 46, 255};
constexpr Color32 Silver{196, 200, 206, 255};
constexpr Color32 Red{220, 30, 40, 255};
constexpr Color32 Blue{30, 90, 230, 255};
constexpr Color32 Yellow{250, 200, 30, 255};

// Slot 0 plain; further slots glow in their colours.
Runtime::GameObject& Finish(Runtime::Scene& scene, const char* name, const MeshBuilder& builder,
                            std::vector<Runtime::Color> glows = {})
{
    Runtime::GameObject& item = scene.CreateGameObject(name);
    item.AddComponent<Runtime::MeshFilter>(builder.Build(std::string("Roof") + name));
    // One material per slot, in slot order: the plain one first, then one for each glow. The count
    // must match the slots given to the MeshBuilder, so a builder with 3 slots passes 2 glows.
    std::vector<std::shared_ptr<Runtime::Material>> materials{
        std::make_shared<Runtime::Material>("Standard")};
    for (const Runtime::Color& glow : glows)
    {
        auto lamp = std::make_shared<Runtime::Material>("Standard");
        lamp->SetColor("_EmissionColor", glow);
        materials.push_back(lamp);
    }
    item.AddComponent<Runtime::MeshRenderer>(std::move(materials));
    return item;
}

Runtime::GameObject& SpoilerWing(Runtime::Scene& scene)
{
    MeshBuilder b(1);
    b.SetColor(Carbon);
    // A wing on two swept struts, with end plates.
    b.Frustum(Vector3(0, 0.28f, -0.1f), Vector3(1.1f, 0, 0.34f), Vector2(1.1f, 0.2f), 0.05f, -0.06f);
    for (float side : {-1.0f, 1.0f})
    {
        // Struts 0.28 high and centred at 0.14 reach from the roof at 0 to the underside of the
        // wing at 0.28.
        b.Box(Vector3(side * 0.32f, 0.14f, -0.05f), Vector3(0.05f, 0.28f, 0.16f));
        // The inner face of an end plate lies at 0.56 - 0.015 = 0.545, just inside the wing's half
        // width of 0.55, so no gap shows.
        b.Box(Vector3(side * 0.56f, 0.3f, -0.12f), Vector3(0.03f, 0.16f, 0.4f));
    }
    b.SetColor(Red);
    // The wing's top is at 0.28 + 0.05 = 0.33. This strip spans 0.325 to 0.345, so it is sunk
    // slightly into the wing and shares no face with it.
    b.Box(Vector3(0, 0.335f, -0.23f), Vector3(1.1f, 0.02f, 0.05f));
    return Finish(scene, "SpoilerWing", b);
}

Runtime::GameObject& RoofBox(Runtime::Scene& scene)
{
    MeshBuilder b(1);
    b.SetColor(Silver);
    // The rails reach from 0 to 0.06, the height at which the cargo box starts.
    for (float side : {-1.0f, 1.0f})
        b.Box(Vector3(side * 0.38f, 0.03f, 0), Vector3(0.05f, 0.06f, 1.0f));
    b.SetColor(Carbon);
    // A tapered cargo box, lower and narrower at the nose.
    b.Frustum(Vector3(0, 0.06f, 0), Vector3(0.72f, 0, 1.05f), Vector2(0.62f, 0.85f), 0.26f, -0.05f);
    b.SetColor(Silver);
    b.Box(Vector3(0, 0.19f, 0.53f), Vector3(0.5f, 0.04f, 0.02f));
    return Finish(scene, "RoofBox", b);
}

Runtime::GameObject& LightBar(Runtime::Scene& scene)
{
    MeshBuilder b(3);
    b.SetColor(Carbon);
    // The base ends at 0.08 and the pieces on it start at 0.07, so they overlap by a centimetre.
    b.Box(Vector3(0, 0.04f, 0), Vector3(0.9f, 0.08f, 0.22f));
    b.SetColor(Color32{255, 250, 235, 255});
    b.Box(Vector3(0, 0.11f, 0), Vector3(0.18f, 0.08f, 0.16f));
    // The lamps: red on the left, blue on the right.
    b.SetSlot(1);
    b.SetColor(Red);
    b.Box(Vector3(-0.27f, 0.12f, 0), Vector3(0.3f, 0.1f, 0.18f));
    b.SetSlot(2);
    b.SetColor(Blue);
    b.Box(Vector3(0.27f, 0.12f, 0), Vector3(0.3f, 0.1f, 0.18f));
    // The glows go by slot order: the first belongs to slot 1, the red lamp, and the second to
    // slot 2, the blue one.
    return Finish(scene, "LightBar", b,
                  {Runtime::Color(1.1f, 0.05f, 0.05f, 1.0f), Runtime::Color(0.05f, 0.2f, 1.3f, 1.0f)});
}

Runtime::GameObject& AntennaPennant(Runtime::Scene& scene)
{
    MeshBuilder b(1);
    b.SetColor(Carbon);
    // Cylinders are built along x, so the quarter turn about z stands this one upright.
    b.Cylinder(Vector3(0.3f, 0.03f, -0.25f), 0.05f, 0.06f, 8, Quaternion::Euler(0, 0, 90));
    b.SetColor(Silver);
    // A whip antenna leaning back, a pennant at its tip.
    b.Cylinder(Vector3(0.3f, 0.5f, -0.33f), 0.012f, 0.95f, 5, Quaternion::Euler(-10, 0, 90));
    b.SetColor(Yellow);
    // The whip is 0.95 long around a centre at 0.5 and leans by 10 degrees, which puts its end
    // near y 0.97, z -0.41. The pennant starts just below that.
    const Vector3 top(0.3f, 0.95f, -0.41f);
    b.Triangle(top, top + Vector3(0, -0.18f, -0.02f), top + Vector3(0, -0.09f, -0.36f));
    // The same triangle wound the other way, so the pennant shows from both sides.
    b.Triangle(top, top + Vector3(0, -0.09f, -0.36f), top + Vector3(0, -0.18f, -0.02f));
    return Finish(scene, "AntennaPennant", b);
}

Runtime::GameObject& SharkFin(Runtime::Scene& scene)
{
    MeshBuilder b(1);
    b.SetColor(Carbon);
    // A fin swept back along the roof's spine: two flanks and a back edge.
    const Vector3 noseL(-0.06f, 0, 0.3f), noseR(0.06f, 0, 0.3f), tailL(-0.06f, 0, -0.3f),
        tailR(0.06f, 0, -0.3f);
    const Vector3 tip(0, 0.24f, -0.28f), front(0, 0.0f, 0.34f);
    // The underside has no face, as it rests on the roof.
    const Vector3 faces[][3] = {{front, tip, noseR},
                                {noseR, tip, tailR},
                                {front, noseL, tip},
                                {noseL, tailL, tip},
                                {tailL, tailR, tip}};
    // Both windings: thin enough that either side may face the camera.
    for (const auto& f : faces)
    {
        b.Triangle(f[0], f[1], f[2]);
        b.Triangle(f[0], f[2], f[1]);
    }
    return Finish(scene, "SharkFin", b);
}
} // namespace

std::shared_ptr<const CarRoofModelCatalogue> RoofItems()
{
    // Built on the first call and shared by later ones; the result is const because callers hold
    // the same object.
    static const std::shared_ptr<const CarRoofModelCatalogue> catalogue = []
    {
        auto items = std::make_shared<CarRoofModelCatalogue>();
        // The position in this list is the StorageID, so the order must stay: the empty entry
        // stands for 0, no item, and LightBar is at 3.
        items->Decorations = {{}, SpoilerWing, RoofBox, LightBar, AntennaPennant, SharkFin};
        return items;
    }();
    return catalogue;
}
