/*
 * Generates car bodies from a table of proportions, with no model files involved. Build picks a
 * Shape, meshes it into four material slots, and adds brake lamps, a blob shadow, a colour setter
 * and the turning nozzles. DimensionsOf derives the places for decals and roof items from the same
 * Shape by repeating the mesh's arithmetic, so a change to one must be carried into the other.
 * ApplyColors later repaints a built body through the colour setter that Build put beside the
 * renderer.
 */
#include "content/models/CarModels.h"

#include "content/models/CarThrusters.h"
#include "content/models/MeshBuilder.h"
#include "game/models/application/Colors.h"
#include "game/race/effects/DynamicShadow.h"
#include "game/vehicle/graphics/BrakeLights.h"
#include "game/vehicle/graphics/CarColorSetter.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"

#include <array>

using Runtime::Color32;
using Runtime::Vector2;
using Runtime::Vector3;

namespace
{
// How one template differs from the others.
struct Shape
{
    float Length, Width, BodyHeight; // lower body
    float NoseTaper;                 // share of width the nose keeps
    float CabinLength, CabinShift;   // along z, metres
    float CabinTaper;                // top width share
    float WheelRadius, WheelWidth;
    bool Spoiler, Scoop, SidePods, RollCage;
    // Read both for the fixed housings and for the turning nozzles, so the two counts agree.
    int Thrusters; // 1 or 2 nozzles
};

// Four families (sports wedge, muscle, buggy, hover racer), each in a few cuts.
constexpr std::array<Shape, CarModels::TemplateCount> Shapes = {{
    {4.2f, 1.85f, 0.42f, 0.70f, 1.6f, -0.30f, 0.70f, 0.34f, 0.30f, true, false, false, false, 2},
    {4.3f, 1.95f, 0.55f, 0.92f, 1.9f, -0.45f, 0.80f, 0.36f, 0.34f, false, true, false, false, 2},
    {3.8f, 1.80f, 0.50f, 0.85f, 1.3f, -0.40f, 0.85f, 0.42f, 0.36f, false, false, false, true, 1},
    {4.4f, 1.70f, 0.36f, 0.55f, 1.2f, -0.10f, 0.60f, 0.32f, 0.28f, true, false, true, false, 2},
    {4.0f, 1.80f, 0.40f, 0.62f, 1.5f, -0.25f, 0.65f, 0.33f, 0.30f, true, true, false, false, 1},
    {4.4f, 2.00f, 0.60f, 0.95f, 2.1f, -0.55f, 0.85f, 0.38f, 0.36f, true, true, false, false, 2},
    {3.6f, 1.75f, 0.55f, 0.90f, 1.2f, -0.30f, 0.90f, 0.45f, 0.40f, true, false, false, true, 2},
    {4.6f, 1.60f, 0.32f, 0.45f, 1.1f, 0.00f, 0.55f, 0.30f, 0.26f, true, false, true, false, 1},
    {4.1f, 1.90f, 0.46f, 0.75f, 1.7f, -0.35f, 0.75f, 0.35f, 0.32f, false, false, true, false, 2},
    {4.2f, 2.05f, 0.58f, 1.00f, 2.0f, -0.50f, 0.75f, 0.37f, 0.38f, false, true, true, false, 2},
    {3.9f, 1.85f, 0.52f, 0.80f, 1.4f, -0.35f, 0.80f, 0.43f, 0.38f, true, true, false, true, 2},
    {4.5f, 1.75f, 0.34f, 0.50f, 1.3f, -0.05f, 0.58f, 0.31f, 0.27f, false, false, true, false, 2},
    {4.3f, 1.85f, 0.44f, 0.68f, 1.8f, -0.20f, 0.68f, 0.34f, 0.30f, true, false, true, false, 1},
    {4.0f, 2.00f, 0.62f, 0.98f, 1.6f, -0.40f, 0.88f, 0.40f, 0.40f, true, true, false, true, 2},
}};

// These are vertex colours. The trim material is white, so tyres, rims and glass can share it and
// still differ.
constexpr Color32 Tyre{24, 24, 26, 255};
constexpr Color32 Rim{170, 172, 178, 255};
constexpr Color32 Glass{28, 40, 62, 255};
constexpr Color32 White{255, 255, 255, 255};
// The last of the four slots. The colour setter is given slots 0 to 2 only, so trim keeps its look
// when a car is repainted.
constexpr size_t TrimSlot = 3;
// The body's ground: the car root rests 0.6 m above the road and the body sits at the root.
constexpr float Ground = -0.6f;

// Slot and colour stay in force in the builder until changed, so the order of the calls decides
// what each part is painted with.
void BuildShape(MeshBuilder& b, const Shape& s)
{
    const float halfL = s.Length * 0.5f;
    // The body starts three quarters of a wheel radius above the road: a radius of 0.34 gives
    // -0.345. DimensionsOf, ThrustersLayout and Build repeat this formula and must change with it.
    const float bottom = Ground + s.WheelRadius * 0.75f;
    b.SetColor(White);
    // Lower body: a tapered wedge, the nose lower and narrower.
    b.SetSlot(CarModels::PrimarySlot);
    // The top is 0.94 as wide and 0.86 as long as the base and sits 0.12 further back, so its
    // front edge is at 0.43 of the length minus 0.12. DimensionsOf uses that edge to find the
    // bonnet.
    b.Frustum(Vector3(0, bottom, 0), Vector3(s.Width, 0, s.Length),
              Vector2(s.Width * 0.94f, s.Length * 0.86f), s.BodyHeight, -0.12f);
    // The nose is 0.5 deep and starts where the body's base ends, so its tip is at halfL + 0.5,
    // where the grille goes.
    b.Frustum(Vector3(0, bottom, halfL + 0.25f), Vector3(s.Width * s.NoseTaper, 0, 0.5f),
              Vector2(s.Width * s.NoseTaper * 0.9f, 0.2f), s.BodyHeight * 0.55f, -0.12f);
    const float deck = bottom + s.BodyHeight;
    // Cabin: glass with a painted roof.
    b.SetSlot(TrimSlot);
    b.SetColor(Glass);
    b.Frustum(Vector3(0, deck, s.CabinShift), Vector3(s.Width * 0.82f, 0, s.CabinLength),
              Vector2(s.Width * 0.82f * s.CabinTaper, s.CabinLength * 0.6f), 0.36f, -0.08f);
    b.SetColor(White);
    b.SetSlot(CarModels::SecondarySlot);
    // The panel spans 0.355 to 0.405 above the deck, so it overlaps the top of the 0.36 high glass
    // and leaves no gap. The shift of -0.08 matches the lean of the cabin.
    b.Box(Vector3(0, deck + 0.38f, s.CabinShift - 0.08f),
          Vector3(s.Width * 0.82f * s.CabinTaper + 0.02f, 0.05f, s.CabinLength * 0.6f + 0.02f));
    // A stripe down the middle of the bonnet.
    b.Box(Vector3(0, deck + 0.005f, halfL * 0.45f), Vector3(s.Width * 0.18f, 0.02f, s.Length * 0.42f));
    if (s.Scoop)
        b.Frustum(Vector3(0, deck, halfL * 0.35f), Vector3(0.55f, 0, 0.8f), Vector2(0.45f, 0.5f), 0.14f,
                  -0.1f);
    // A pod 0.22 thick centred 0.08 outside the body reaches 0.19 beyond it, which is the side
    // DimensionsOf reports for door decals.
    if (s.SidePods)
        for (float side : {-1.0f, 1.0f})
            b.Box(Vector3(side * (s.Width * 0.5f + 0.08f), bottom + s.BodyHeight * 0.4f, -0.2f),
                  Vector3(0.22f, s.BodyHeight * 0.6f, s.Length * 0.5f));
    if (s.Spoiler)
    {
        b.Box(Vector3(0, deck + 0.32f, -halfL + 0.25f), Vector3(s.Width * 0.95f, 0.05f, 0.4f));
        // The struts run from 0.01 below the deck to 0.31 above it, while the wing's underside is
        // at 0.295, so they sink into both and show no seam.
        for (float side : {-1.0f, 1.0f})
            b.Box(Vector3(side * s.Width * 0.35f, deck + 0.15f, -halfL + 0.3f), Vector3(0.06f, 0.32f, 0.2f));
    }
    if (s.RollCage)
    {
        b.SetSlot(TrimSlot);
        b.SetColor(Rim);
        // The bars are 0.07 thick, so their upper face is 0.585 above the deck, the height
        // DimensionsOf gives for a caged roof.
        const float top = deck + 0.55f;
        for (float side : {-1.0f, 1.0f})
            b.Box(Vector3(side * s.Width * 0.4f, top, s.CabinShift),
                  Vector3(0.07f, 0.07f, s.CabinLength * 0.9f));
        b.Box(Vector3(0, top, s.CabinShift - s.CabinLength * 0.42f), Vector3(s.Width * 0.8f, 0.07f, 0.07f));
        // Back to white, or the thruster housings that follow would take the rim colour.
        b.SetColor(White);
    }
    // Thruster housings and their nozzles at the back.
    b.SetSlot(CarModels::ThrustersSlot);
    // The same height as in ThrustersLayout; the working nozzles would leave their housings if
    // only one were changed.
    const float nozzleY = bottom + s.BodyHeight * 0.5f;
    for (int i = 0; i < s.Thrusters; ++i)
    {
        // A single thruster sits in the middle. A pair sits 0.45 to either side, equal to the
        // layout's Spread.
        const float x = s.Thrusters == 1 ? 0.0f : (i == 0 ? -0.45f : 0.45f);
        // Cylinders lie along x by default, as the wheels do; the quarter turn about y points this
        // one backwards.
        b.Cylinder(Vector3(x, nozzleY, -halfL - 0.12f), 0.2f, 0.42f, 8,
                   Runtime::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    }
    // The nozzles inside them turn, so they are built apart (CarThrusters).
    b.SetSlot(TrimSlot);
    // Wheels, their rims and a dark grille.
    const float axle = s.Length * 0.34f;
    for (float z : {axle, -axle})
        for (float side : {-1.0f, 1.0f})
        {
            // The centre height of one radius above Ground puts the tyre's lowest point on the
            // road. For template 0 the centre is 0.82 out and the outer face 0.97, just past the
            // body's half width of 0.925.
            const Vector3 centre(side * (s.Width * 0.5f - s.WheelWidth * 0.35f), Ground + s.WheelRadius, z);
            b.SetColor(Tyre);
            b.Cylinder(centre, s.WheelRadius, s.WheelWidth, 10);
            b.SetColor(Rim);
            // The disc is centred on the tyre's outer face, so half of its 0.02 thickness stands
            // out and stays visible.
            b.Cylinder(centre + Vector3(side * s.WheelWidth * 0.5f, 0, 0), s.WheelRadius * 0.55f, 0.02f, 6);
        }
    b.SetColor(Tyre);
    b.Box(Vector3(0, bottom + s.BodyHeight * 0.3f, halfL + 0.5f),
          Vector3(s.Width * s.NoseTaper * 0.6f, 0.1f, 0.02f));
}

// The working nozzles sit in the housings' back ends.
CarThrustersLayout ThrustersLayout(const Shape& s)
{
    // The housings end 0.33 behind the body, so RearZ at 0.23 places the nozzles 0.1 inside that
    // end.
    CarThrustersLayout layout;
    layout.Count = s.Thrusters;
    layout.Spread = 0.45f;
    layout.Height = Ground + s.WheelRadius * 0.75f + s.BodyHeight * 0.5f;
    layout.RearZ = -s.Length * 0.5f - 0.23f;
    layout.Radius = 0.2f;
    return layout;
}

// A new material on each call, so painting one car does not change another.
std::shared_ptr<Runtime::Material> SlotMaterial(Runtime::Color color)
{
    auto material = std::make_shared<Runtime::Material>("Standard");
    material->SetColor("_Color", color);
    return material;
}

// Does nothing when the child is absent, as on a body's first build. The name may be a path such
// as "BrakeLights/Lamps".
void DestroyChild(Runtime::Transform& parent, const char* name)
{
    if (Runtime::Transform* old = parent.Find(name))
        Runtime::Destroy(old->GetGameObject());
}
} // namespace

// Any slot beyond the three painted ones gives white, which leaves vertex colours as they are.
Runtime::Color CarModels::DefaultColor(int slot)
{
    switch (slot)
    {
    case PrimarySlot:
        return Runtime::Color(0.85f, 0.12f, 0.1f, 1.0f);
    case SecondarySlot:
        return Runtime::Color(0.95f, 0.95f, 0.95f, 1.0f);
    case ThrustersSlot:
        return Runtime::Color(0.2f, 0.6f, 1.0f, 1.0f);
    default:
        return Runtime::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

CarModels::Dimensions CarModels::DimensionsOf(int carTemplateID)
{
    // An ID outside the table falls back to template 0, exactly as in Build, so dimensions and
    // mesh stay in step.
    const Shape& s =
        Shapes[static_cast<size_t>(carTemplateID >= 0 && carTemplateID < TemplateCount ? carTemplateID : 0)];
    Dimensions d;
    d.Length = s.Length;
    d.Width = s.Width;
    d.Bottom = Ground + s.WheelRadius * 0.75f;
    d.Deck = d.Bottom + s.BodyHeight;
    // The flank leans in from the full width at the base to 0.94 of it on top; pods stand out of it.
    d.SideX = s.SidePods ? s.Width * 0.5f + 0.19f : s.Width * 0.485f;
    d.SideZ = s.SidePods ? -0.2f : 0.0f;
    const float cabinFront = s.CabinShift + s.CabinLength * 0.5f;
    const float nose = -0.12f + s.Length * 0.43f;
    // Halfway between the cabin's front and the deck's front edge. For template 0 these are 0.5
    // and 1.686, giving 1.093.
    d.BonnetZ = (cabinFront + nose) * 0.5f;
    d.Scoop = s.Scoop;
    // Items rest on the cage bars where there is a cage, otherwise on the roof panel's upper face.
    d.RoofY = s.RollCage ? d.Deck + 0.585f : d.Deck + 0.405f;
    d.RoofZ = s.CabinShift - 0.08f;
    d.RoofWidth = s.Width * 0.82f * s.CabinTaper;
    d.RoofLength = s.CabinLength * 0.6f;
    return d;
}

// Gives null for a body that has not been through Build, since only Build makes the "Model" child.
Runtime::MeshRenderer* CarModels::FindRenderer(Runtime::GameObject& body)
{
    Runtime::Transform* model = body.GetTransform().Find("Model");
    return model ? model->GetGameObject().GetComponent<Runtime::MeshRenderer>() : nullptr;
}

// May be called again on the same body to change its template: the parts from the earlier build
// are removed first. The returned renderer belongs to the new "Model" child and goes away with it
// on the next call.
Runtime::MeshRenderer& CarModels::Build(Runtime::GameObject& body, int carTemplateID)
{
    const Shape& shape =
        Shapes[static_cast<size_t>(carTemplateID >= 0 && carTemplateID < TemplateCount ? carTemplateID : 0)];
    Runtime::Transform& at = body.GetTransform();
    DestroyChild(at, "Model");
    // The lamps hang under "BrakeLights" when the body has that point, otherwise directly under
    // the body, so the old ones are sought in the matching place. The glow is their child and goes
    // with them.
    DestroyChild(at, at.Find("BrakeLights") ? "BrakeLights/Lamps" : "Lamps");
    DestroyChild(at, "BlobShadow");
    // This component sits on the body rather than on a child, so removing the blob would leave it
    // behind.
    if (auto* old = body.GetComponent<DynamicShadow>())
        Runtime::Destroy(*old);
    Runtime::Scene& scene = body.GetScene();

    // Four slots, matched by position to the four materials given to the renderer below.
    MeshBuilder builder(4);
    BuildShape(builder, shape);
    Runtime::GameObject& model = scene.CreateGameObject("Model");
    model.GetTransform().SetParent(&at, false);
    model.AddComponent<Runtime::MeshFilter>(builder.Build("CarModel" + std::to_string(carTemplateID)));
    auto& renderer =
        model.AddComponent<Runtime::MeshRenderer>(std::vector<std::shared_ptr<Runtime::Material>>{
            SlotMaterial(DefaultColor(PrimarySlot)), SlotMaterial(DefaultColor(SecondarySlot)),
            SlotMaterial(DefaultColor(ThrustersSlot)), SlotMaterial(Runtime::Color(1, 1, 1, 1))});

    // The brake lights: two lamps on the tail, their own material so they can glow.
    Runtime::Transform* lightsPoint = at.Find("BrakeLights");
    Runtime::GameObject& lamps = scene.CreateGameObject("Lamps");
    lamps.GetTransform().SetParent(lightsPoint ? lightsPoint : &at, false);
    const float bottom = Ground + shape.WheelRadius * 0.75f;
    const Vector3 back(0.0f, bottom + shape.BodyHeight * 0.75f, -shape.Length * 0.5f + 0.04f);
    // The lamps' place is worked out from the body's origin, so the light point's own position is
    // taken off again. With a point at z = -2 and a lamp at z = -2.06, the lamp lies at -0.06
    // under the point. This holds for a point that is neither turned nor scaled.
    const Vector3 offset = lightsPoint ? lightsPoint->LocalPosition() : Vector3::Zero();
    MeshBuilder lampBuilder(1);
    lampBuilder.SetColor(White);
    for (float side : {-1.0f, 1.0f})
        lampBuilder.Box(back - offset + Vector3(side * shape.Width * 0.36f, 0, 0),
                        Vector3(0.36f, 0.1f, 0.1f));
    lamps.AddComponent<Runtime::MeshFilter>(lampBuilder.Build("BrakeLamps"));
    auto lampMaterial = std::make_shared<Runtime::Material>("Standard");
    lampMaterial->SetColor("_Color", Runtime::Color(0.5f, 0.02f, 0.02f, 1.0f));
    lampMaterial->SetColor("_EmissionColor", Runtime::Color(0.35f, 0.0f, 0.0f, 1.0f));
    lamps.AddComponent<Runtime::MeshRenderer>(std::move(lampMaterial));
    // The glow: slightly larger boxes over the lamps, drawn only while braking.
    Runtime::GameObject& glow = scene.CreateGameObject("Glow");
    glow.GetTransform().SetParent(&lamps.GetTransform(), false);
    MeshBuilder glowBuilder(1);
    glowBuilder.SetColor(White);
    // Set 0.005 further back than the lamps, so the glow's rear face lies in front of theirs to a
    // viewer behind the car.
    for (float side : {-1.0f, 1.0f})
        glowBuilder.Box(back - offset + Vector3(side * shape.Width * 0.36f, 0, -0.005f),
                        Vector3(0.38f, 0.12f, 0.1f));
    glow.AddComponent<Runtime::MeshFilter>(glowBuilder.Build("BrakeGlow"));
    auto glowMaterial = std::make_shared<Runtime::Material>("Standard");
    glowMaterial->SetColor("_Color", Runtime::Color(1.0f, 0.1f, 0.08f, 1.0f));
    glowMaterial->SetColor("_EmissionColor", Runtime::Color(2.2f, 0.15f, 0.1f, 1.0f));
    auto& glowRenderer = glow.AddComponent<Runtime::MeshRenderer>(std::move(glowMaterial));
    glowRenderer.SetEnabled(false);
    // The component holds the glow's renderer, not the lamps', so the dim lamps stay visible
    // whether or not the car brakes.
    model.AddComponent<BrakeLights>(std::vector<Runtime::Ref<Runtime::MeshRenderer>>{&glowRenderer});
    // A blob shadow under the car, laid on whatever ground is below.
    Runtime::GameObject& blob = scene.CreateGameObject("BlobShadow");
    blob.GetTransform().SetParent(&at, false);
    auto blobMesh = std::make_shared<Runtime::Mesh>("BlobShadow");
    // These are half sizes, so the shadow is 1.5 times the car's width and 1.36 times its length.
    // Template 0 gets about 2.78 by 5.71.
    const float w = shape.Width * 0.75f, l = shape.Length * 0.68f;
    blobMesh->SetVertices({Vector3(-w, 0, -l), Vector3(-w, 0, l), Vector3(w, 0, l), Vector3(w, 0, -l)});
    blobMesh->SetUVs({Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    blobMesh->SetNormals({Vector3::Up(), Vector3::Up(), Vector3::Up(), Vector3::Up()});
    // Two triangles share the diagonal from corner 0 to corner 2 and run the same way round, so
    // both face the same side.
    blobMesh->SetTriangles({0, 1, 2, 0, 2, 3});
    blobMesh->RecalculateBounds();
    blob.AddComponent<Runtime::MeshFilter>(std::move(blobMesh));
    auto blobMaterial = std::make_shared<Runtime::Material>("Blob Shadow");
    blobMaterial->SetColor("_ShadowColor", Runtime::Color(0.35f, 0.35f, 0.4f, 1.0f));
    blob.AddComponent<Runtime::MeshRenderer>(std::move(blobMaterial));
    body.AddComponent<DynamicShadow>(blob.GetTransform());
    // Primary, secondary and the thrusters' colour on the first three materials.
    auto& colorSetter =
        model.AddComponent<CarColorSetter>(std::vector<CarColorSetterMeshDefinition>{{&renderer, 0, 1, 2}});
    // Needs the colour setter, so it must follow the line that creates it.
    CarThrusters::Build(body, ThrustersLayout(shape), &colorSetter);
    return renderer;
}

void CarModels::ApplyColors(Runtime::MeshRenderer& renderer,
                            const Montaro::Models::Application::Colors& palette, int color0, int color1,
                            int color2)
{
    // The setter is looked up on the renderer's own object, where Build adds it. A renderer
    // without one is left unchanged.
    auto* setter = renderer.GetGameObject().GetComponent<CarColorSetter>();
    if (!setter)
        return;
    // Slots 0 to 2 are read below, so the renderer must have at least three materials; those from
    // Build have four.
    const auto& materials = renderer.SharedMaterials();
    const int ids[3] = {color0, color1, color2};
    Runtime::Color colors[3];
    for (size_t slot = 0; slot < 3; ++slot)
    {
        // −1 (or a colour the palette lacks) keeps the model's own colour.
        const auto* data = ids[slot] >= 0 ? palette.GetColor(ids[slot]) : nullptr;
        // With ids 5, -1, -1 and a palette that has colour 5, the first slot takes the palette's
        // colour and the other two pass their materials' present colours back.
        colors[slot] = data ? data->Color : materials[slot]->GetColor("_Color");
    }
    // The setter takes all three colours at once, which is why unchanged slots had to be filled in
    // as well.
    setter->SetColor(colors[0], colors[1], colors[2]);
}
