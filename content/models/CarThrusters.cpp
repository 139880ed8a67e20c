#include "content/models/CarThrusters.h"

#include "content/models/MeshBuilder.h"
#include "game/vehicle/graphics/CarColorSetter.h"
#include "game/vehicle/graphics/CarNozzlesController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Quaternion.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/ParticleSystem.h"
#include "runtime/render/Texture2D.h"
#include "runtime/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Runtime;

namespace
{
// Keeps its world rotation level while facing where its parent faces: the plane the thrusters measure
// the body's roll against.
class LevelHeadingPlane : public Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void Awake() override { Level(); }
    void Update() override { Level(); }

private:
    void Level()
    {
        const Transform* parent = GetTransform().Parent();
        if (!parent)
            return;
        Vector3 forward = parent->Forward();
        forward.y = 0.0f;
        // Nose straight up or down: the body's up axis still tells the heading.
        if (forward.SqrMagnitude() < 1e-6f)
        {
            forward = parent->Up() * (parent->Forward().y > 0.0f ? -1.0f : 1.0f);
            forward.y = 0.0f;
        }
        if (forward.SqrMagnitude() < 1e-6f)
            return;
        GetTransform().SetRotation(Quaternion::LookRotation(forward.Normalized(), Vector3::Up()));
    }
};

GameObject& Child(Scene& scene, Transform& parent, const char* name, Vector3 localPosition = Vector3::Zero(),
                  Quaternion localRotation = Quaternion::Identity())
{
    GameObject& child = scene.CreateGameObject(name);
    child.GetTransform().SetParent(&parent, false);
    child.GetTransform().SetLocalPosition(localPosition);
    child.GetTransform().SetLocalRotation(localRotation);
    return child;
}

// A flat slot nozzle, wider than tall so its roll shows, pointing back (−z) from its pivot, with a
// glowing throat.
std::shared_ptr<Mesh> NozzleMesh(float radius)
{
    MeshBuilder builder(2);
    builder.SetSlot(0);
    builder.SetColor(Color32{255, 255, 255, 255});
    const float width = radius * 1.5f, height = radius * 0.7f, depth = radius * 1.1f;
    // Top and bottom flaps and the two side walls of the slot.
    for (float side : {-1.0f, 1.0f})
    {
        builder.Box(Vector3(0, side * height * 0.5f, -depth * 0.5f), Vector3(width, 0.03f, depth));
        builder.Box(Vector3(side * width * 0.5f, 0, -depth * 0.5f), Vector3(0.03f, height, depth));
    }
    builder.SetSlot(1);
    builder.Box(Vector3(0, 0, -depth * 0.25f), Vector3(width * 0.9f, height * 0.9f, 0.02f));
    return builder.Build("ThrusterNozzle");
}

std::shared_ptr<Material> NozzleMetal()
{
    auto material = std::make_shared<Material>("Standard");
    material->SetColor("_Color", Color(0.22f, 0.23f, 0.26f, 1.0f));
    return material;
}

std::shared_ptr<Material> NozzleThroat()
{
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor("_Color", Color(1.0f, 0.75f, 0.45f, 1.0f));
    return material;
}

// A round soft spot, so flame particles read as glow rather than squares.
std::shared_ptr<Texture2D> GlowTexture()
{
    constexpr int Size = 32;
    auto texture = std::make_shared<Texture2D>(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, fall * fall));
        }
    texture->Apply();
    return texture;
}

std::shared_ptr<Material> FlameMaterial(const char* shader, const std::shared_ptr<Texture2D>& glow)
{
    auto material = std::make_shared<Material>(shader);
    material->SetMainTexture(glow);
    return material;
}

// Shared by every nozzle of a car: particles and trails carry their colours in their vertices.
struct FlameMaterials
{
    std::shared_ptr<Texture2D> Glow = GlowTexture();
    // Glow adds up into a bright core; the sparks and ribbon are blended so a dark paint still shows.
    std::shared_ptr<Material> Additive = FlameMaterial("Particles/Additive", Glow);
    std::shared_ptr<Material> Blended = FlameMaterial("Particles/Alpha Blended", Glow);
    std::shared_ptr<Material> Ribbon = std::make_shared<Material>("Particles/Alpha Blended");
};

// Fades out and thins towards the end of its life.
void FlameLifetime(ParticleSystem& flame, float endSize)
{
    flame.colorOverLifetime = Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                       {{1.0f, 0.0f}, {0.8f, 0.4f}, {0.0f, 1.0f}});
    flame.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, endSize);
}

// Emits back along the nozzle (cones emit along their forward axis), moving with it.
ParticleSystem& Flame(Scene& scene, Transform& parent, const char* name, float z)
{
    GameObject& go = Child(scene, parent, name, Vector3(0, 0, z), Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto& flame = go.AddComponent<ParticleSystem>();
    flame.looping = true;
    flame.duration = 1.0f;
    flame.simulationSpace = ParticleSimulationSpace::Local;
    flame.shape = ParticleShape::Cone;
    return flame;
}

// The idle look: a small blue flame of its own colour, whatever the car's paint.
StateController NormalState(Scene& scene, Transform& joint, float radius, float exit,
                            const FlameMaterials& materials)
{
    ParticleSystem& flame = Flame(scene, joint, "IdleFlame", exit);
    flame.SetSharedMaterial(materials.Additive);
    flame.startLifetime = ParticleRange(0.1f, 0.16f);
    flame.startSpeed = ParticleRange(2.5f, 3.5f);
    flame.startSize = ParticleRange(radius * 1.3f, radius * 1.8f);
    flame.startColorMin = Color(0.3f, 0.5f, 1.0f, 1.0f);
    flame.startColorMax = Color(0.6f, 0.85f, 1.0f, 1.0f);
    flame.shapeAngle = 6.0f;
    flame.shapeRadius = radius * 0.3f;
    flame.rateOverTime = 70.0f;
    flame.SetMaxParticles(16);
    FlameLifetime(flame, 0.4f);
    StateController state;
    state.Particles = {&flame};
    state.IgnoreParticlesColoring = true;
    state.IgnoreTrailColoring = true;
    return state;
}

// The nitro look: a long flame and a ribbon behind, in the car's thruster colour.
StateController NitroState(Scene& scene, Transform& joint, float radius, float exit,
                           const FlameMaterials& materials)
{
    ParticleSystem& core = Flame(scene, joint, "NitroFlame", exit);
    core.SetSharedMaterial(materials.Additive);
    core.startLifetime = ParticleRange(0.12f, 0.2f);
    core.startSpeed = ParticleRange(7.0f, 10.0f);
    core.startSize = ParticleRange(radius * 1.6f, radius * 2.3f);
    core.shapeAngle = 9.0f;
    core.shapeRadius = radius * 0.4f;
    core.rateOverTime = 140.0f;
    core.SetMaxParticles(32);
    FlameLifetime(core, 0.25f);
    // Sparks thrown wide of the flame.
    ParticleSystem& sparks = Flame(scene, joint, "NitroSparks", exit);
    sparks.SetSharedMaterial(materials.Blended);
    sparks.startLifetime = ParticleRange(0.15f, 0.3f);
    sparks.startSpeed = ParticleRange(5.0f, 9.0f);
    sparks.startSize = ParticleRange(radius * 0.25f, radius * 0.4f);
    sparks.shapeAngle = 22.0f;
    sparks.shapeRadius = radius * 0.5f;
    sparks.rateOverTime = 40.0f;
    sparks.SetMaxParticles(12);
    FlameLifetime(sparks, 0.5f);

    GameObject& trailObject = Child(scene, joint, "NitroTrail", Vector3(0, 0, exit));
    auto& trail = trailObject.AddComponent<TrailRenderer>();
    trail.SetSharedMaterial(materials.Ribbon);
    trail.time = 0.25f;
    trail.minVertexDistance = 0.25f;
    trail.startWidth = radius * 1.6f;
    trail.endWidth = 0.02f;
    trail.colorGradient = Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                   {{0.85f, 0.0f}, {0.35f, 0.5f}, {0.0f, 1.0f}});
    StateController state;
    state.Particles = {&core, &sparks};
    state.Trail = &trail;
    return state;
}

CarNozzleView& Nozzle(Scene& scene, Transform& parent, const CarThrustersLayout& layout, Vector3 at,
                      bool mirrored, const std::shared_ptr<Mesh>& mesh, const FlameMaterials& materials)
{
    // A mirrored nozzle is the left one's copy: its view faces the other way and its graphics parent
    // turns it back, so only the joints' senses differ.
    GameObject& view =
        Child(scene, parent, mirrored ? "NozzleRight" : (layout.Count == 1 ? "Nozzle" : "NozzleLeft"), at,
              mirrored ? Quaternion::Euler(0.0f, 180.0f, 0.0f) : Quaternion::Identity());
    GameObject& graphics = Child(scene, view.GetTransform(), "Graphics");
    GameObject& horizontal = Child(scene, graphics.GetTransform(), "Horizontal");
    GameObject& vertical = Child(scene, horizontal.GetTransform(), "Vertical");
    vertical.AddComponent<MeshFilter>(mesh);
    vertical.AddComponent<MeshRenderer>(
        std::vector<std::shared_ptr<Material>>{NozzleMetal(), NozzleThroat()});
    const float exit = -layout.Radius * 1.1f;

    CarNozzleView::Settings settings;
    // Rolls the slot against the body's lean, one degree per degree up to 90.
    settings.VerticalAxisController =
        AxisController(vertical.GetTransform(), AnimationCurve::Linear(-1.0f, -90.0f, 1.0f, 90.0f), false);
    // A pair splays out by up to 14° at a standstill; a single nozzle stays on the centre line.
    settings.HorizontalAxisController =
        AxisController(horizontal.GetTransform(),
                       layout.Count == 1 ? AnimationCurve::Constant(-1.0f, 1.0f, 0.0f)
                                         : AnimationCurve::Linear(-1.0f, 14.0f, 1.0f, -14.0f),
                       true);
    settings.MirrorGraphics = mirrored;
    settings.GraphicsParent = graphics.GetTransform();
    settings.Normal = NormalState(scene, vertical.GetTransform(), layout.Radius, exit, materials);
    settings.Nitro = NitroState(scene, vertical.GetTransform(), layout.Radius, exit, materials);
    // Last, once its parts exist: its Awake switches them.
    return view.AddComponent<CarNozzleView>(std::move(settings));
}
} // namespace

CarNozzlesController& CarThrusters::Build(GameObject& body, const CarThrustersLayout& layout,
                                          CarColorSetter* colorSetter)
{
    Scene& scene = body.GetScene();
    // On a car body they hang from its "Thrusters" point; a bare model carries them itself.
    Transform* point = body.GetTransform().Find("Thrusters");
    Transform& parent = point ? *point : body.GetTransform();
    if (Transform* old = parent.Find(ObjectName))
    {
        // Hidden at once so a search this frame finds the new thrusters, gone at the frame's end.
        old->GetGameObject().SetActive(false);
        Destroy(old->GetGameObject());
    }
    GameObject& root = Child(scene, parent, ObjectName);
    const Vector3 offset = point ? point->LocalPosition() : Vector3::Zero();
    GameObject& plane = Child(scene, root.GetTransform(), "OrientationPlane");
    plane.AddComponent<LevelHeadingPlane>();

    const std::shared_ptr<Mesh> mesh = NozzleMesh(layout.Radius);
    const FlameMaterials materials;
    CarNozzlesController::Settings settings;
    settings.OrientationPlane = plane.GetTransform();
    if (layout.Count == 1)
        settings.Nozzles.emplace_back(&Nozzle(scene, root.GetTransform(), layout,
                                              Vector3(0, layout.Height, layout.RearZ) - offset, false, mesh,
                                              materials));
    else
        for (float side : {-1.0f, 1.0f})
            settings.Nozzles.emplace_back(
                &Nozzle(scene, root.GetTransform(), layout,
                        Vector3(side * layout.Spread, layout.Height, layout.RearZ) - offset, side > 0.0f,
                        mesh, materials));
    // Tilt as a share of 90°, straight through.
    settings.VerticalAngleToInputCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Splayed at a standstill, straight back from two thirds of the top speed on.
    settings.SpeedToInputCurve = AnimationCurve::Linear(0.0f, 1.0f, 0.67f, 0.0f);
    auto& controller = root.AddComponent<CarNozzlesController>(std::move(settings));
    if (colorSetter)
        colorSetter->SetNozzlesController(
            [nozzles = Ref<CarNozzlesController>(controller)](Color color)
            {
                if (CarNozzlesController* target = nozzles.Get())
                    target->SetColor(color);
            });
    return controller;
}
