/*
 * Builds the finish dressing of one layout: four confetti cannons with the trigger that fires
 * them, and a row of lights and a poster screen for the gantry. Two samples of the lap place it
 * all, one at the line and one 24 m before it. A collider entering the trigger box goes through
 * the delegator to the ConfettiTrigger, which holds pointers to the four particle systems. The
 * confetti hangs under the layout's own object and so goes on and off with it, while the lights
 * and screen hang under the shared parent.
 */
#include "content/tracks/TrackSpline.h"
#include "content/tracks/dressing/EffectPieces.h"
#include "content/tracks/dressing/EffectTextures.h"
#include "content/tracks/dressing/TrackEffects.h"
#include "game/race/effects/BillboardController.h"
#include "game/race/effects/ConfettiTrigger.h"
#include "game/race/effects/FakeLight.h"
#include "game/race/effects/OnTriggerEnterDelegator.h"
#include "game/startup/HapticFeedback.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/ParticleSystem.h"
#include "runtime/render/Primitives.h"

using namespace EffectPieces;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Quaternion;
using Runtime::Vector3;

namespace
{
// Where the start gantry's posts and beam stand (see the road paint).
constexpr float PostOut = 1.2f;
constexpr float PostTop = 7.0f;
constexpr float BeamHeight = 7.2f;
// Before the line, so the final lap's approach fires it while the car still counts that lap, and
// beyond the grid (the last place is 16 m back), so a one-lap race does not fire it at the start.
// At racing speed the confetti is up as the car crosses.
constexpr float TriggerAhead = 24.0f;
constexpr int IgnoreRaycastLayer = 2;

// Colour range of one cannon; each end becomes the particle system's minimum or maximum start
// colour.
struct Burst
{
    Color From, To;
};

// Makes one cannon that is fully set up but idle. The aim may have any length except zero, as it
// is normalized here before it becomes a rotation.
Runtime::ParticleSystem& Confetti(Runtime::Scene& scene, GameObject& parent, Vector3 position, Vector3 aim,
                                  const Burst& colours, const std::shared_ptr<Runtime::Material>& material,
                                  uint64_t seed)
{
    GameObject& go = Child(scene, parent, "Confetti");
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetRotation(Quaternion::LookRotation(aim.Normalized()));
    auto& particles = go.AddComponent<Runtime::ParticleSystem>();
    // Stopped and barred from playing on awake, so that no confetti flies when the scene loads;
    // the burst waits until it is played.
    particles.Stop(true);
    particles.playOnAwake = false;
    particles.SetSharedMaterial(material);
    // A burst of 0.7 s at 340 a second makes about 238 particles, and the shortest life of 3.5 s
    // outlasts the burst, so they are all alive together. Raise this cap along with the rate or
    // the duration, or the end of the burst is cut off.
    particles.SetMaxParticles(260);
    particles.SetRandomSeed(seed);
    particles.looping = false;
    particles.duration = 0.7f;
    particles.rateOverTime = 340.0f;
    particles.simulationSpace = Runtime::ParticleSimulationSpace::World;
    particles.shape = Runtime::ParticleShape::Cone;
    particles.shapeAngle = 28.0f;
    particles.shapeRadius = 0.3f;
    particles.startSpeed = Runtime::ParticleRange(6.0f, 10.0f);
    particles.startLifetime = Runtime::ParticleRange(3.5f, 5.0f);
    particles.startSize = Runtime::ParticleRange(0.3f, 0.5f);
    particles.startColorMin = colours.From;
    particles.startColorMax = colours.To;
    particles.gravityModifier = 0.3f;
    return particles;
}
} // namespace

void TrackEffects::Finish(Runtime::Scene& scene, GameObject& parent, GameObject& variant,
                          const TrackData::Variant& data, const TrackSpline& spline)
{
    // Start is a fraction of the spline's length: 0.25 on a 2000 m spline puts the line at 500 m.
    // The sign makes the lap run the way this layout is driven.
    const Lap lap{spline, data.Start * spline.Length(), data.Reverse ? -1.0f : 1.0f};
    const TrackSample& line = lap.At(0.0f);
    const Vector3 ahead = Flat(lap.Ahead(line));
    // Everything offset along this comes in mirrored pairs, so if it pointed to the driver's left
    // only the confetti colours would change sides.
    const Vector3 right = Flat(line.Right);
    // Distance from the road's middle to a post: a 12 m road gives 6 + 1.2 = 7.2 m.
    const float halfSpan = line.Width * 0.5f + PostOut;

    // Confetti: only the active layout's gantry fires.
    GameObject& gantry = Child(scene, variant, "FinishConfetti");
    gantry.GetTransform().SetPosition(line.Position);
    auto& confetti = gantry.AddComponent<ConfettiTrigger>();
    confetti._delay = 0.12f;
    confetti._hapticFeedbac = &gantry.AddComponent<HapticFeedback>(HapticFeedback::FeedbackType::Success);
    const auto material = Particles("Particles/Alpha Blended", EffectTextures::Flake(), Color(1, 1, 1, 1));
    // Bursts, places and aims are parallel arrays: entry i of each describes the same cannon, so
    // reorder or extend them together, along with the loop's count.
    const Burst bursts[] = {{Color(1.0f, 0.15f, 0.2f, 1), Color(1.0f, 0.9f, 0.1f, 1)},
                            {Color(0.1f, 0.4f, 1.0f, 1), Color(0.2f, 1.0f, 0.9f, 1)},
                            {Color(0.9f, 0.2f, 0.9f, 1), Color(1.0f, 1.0f, 1.0f, 1)},
                            {Color(0.2f, 0.9f, 0.3f, 1), Color(1.0f, 0.8f, 0.2f, 1)}};
    // Two cannons stand on the posts at 7.3 m and lean inwards; two stand on the beam at 7.8 m,
    // 45% of the way out, and lean slightly outwards. On a 12 m road that is 7.2 m and 3.24 m from
    // the middle.
    const Vector3 places[] = {line.Position - right * halfSpan + Vector3(0, PostTop + 0.3f, 0),
                              line.Position + right * halfSpan + Vector3(0, PostTop + 0.3f, 0),
                              line.Position - right * (halfSpan * 0.45f) + Vector3(0, BeamHeight + 0.6f, 0),
                              line.Position + right * (halfSpan * 0.45f) + Vector3(0, BeamHeight + 0.6f, 0)};
    // Up and over the road ahead, where the car is heading and the camera looks.
    const Vector3 aims[] = {
        Vector3::Up() * 0.8f + right * 0.6f + ahead, Vector3::Up() * 0.8f - right * 0.6f + ahead,
        Vector3::Up() * 0.6f - right * 0.2f + ahead, Vector3::Up() * 0.6f + right * 0.2f + ahead};
    // Seeds 31 to 34 give each cannon its own repeatable scatter.
    for (int i = 0; i < 4; ++i)
        confetti._particles.emplace_back(
            &Confetti(scene, gantry, places[i], aims[i], bursts[i], material, static_cast<uint64_t>(31 + i)));

    GameObject& trigger = Child(scene, gantry, "FinishTrigger");
    trigger.SetLayer(IgnoreRaycastLayer);
    const TrackSample& approach = lap.At(-TriggerAhead);
    trigger.GetTransform().SetPosition(approach.Position);
    trigger.GetTransform().SetRotation(Quaternion::LookRotation(Flat(lap.Ahead(approach))));
    // One metre wider than the road on each side, so a car at the very edge still enters. With its
    // centre raised by 1 m the box reaches from 1 m below the road to 3 m above it, which allows
    // for slopes and small jumps.
    auto& box = trigger.AddComponent<Runtime::BoxCollider>(Vector3(approach.Width + 2.0f, 4.0f, 3.0f));
    box.SetCenter(Vector3(0, 1.0f, 0));
    box.SetIsTrigger(true);
    auto& delegator = trigger.AddComponent<OnTriggerEnterDelegator>();
    // The box sits on a child object, so its event has to be passed on to the gantry's component.
    // The handler keeps a Ref instead of the bare reference, so an event that comes after the
    // component is gone does nothing.
    delegator._onTriggerEnter.Subscribe(
        [target = Runtime::Ref<ConfettiTrigger>(&confetti)](Runtime::Collider& other)
        {
            if (ConfettiTrigger* c = target.Get())
                c->OnChildTriggerEnter(other);
        });

    // Lights along the beam facing the cars that come to the line, and a screen of car posters
    // above it.
    GameObject& lights = Child(scene, parent, "GantryLights");
    const auto flareMaterial =
        Particles("Particles/Additive", EffectTextures::Flare(), Color(1.0f, 0.95f, 0.85f, 0.9f));
    for (int i = 0; i < 4; ++i)
    {
        // Spreads the four lights evenly over 84% of the road's width: i = 0 to 3 gives -1, -1/3,
        // 1/3 and 1 times 42% of it, or -5.04, -1.68, 1.68 and 5.04 m on a 12 m road.
        const float at = (static_cast<float>(i) - 1.5f) / 1.5f * (line.Width * 0.42f);
        GameObject& flare = Child(scene, lights, "Flare");
        // Half a metre before the line and just under the beam's height, so the beam does not hide
        // the glow from cars on the approach.
        flare.GetTransform().SetPosition(line.Position + right * at + Vector3(0, BeamHeight - 0.55f, 0) -
                                         ahead * 0.5f);
        flare.GetTransform().SetRotation(Quaternion::LookRotation(ahead * -1.0f));
        MeshObject(scene, flare, "Glow", Runtime::Primitives::Quad(2.6f, 2.6f), flareMaterial);
        flare.AddComponent<FakeLight>();
    }
    const auto& pictures = EffectTextures::CarPictures();
    auto screenMaterial = std::make_shared<Runtime::Material>("Unlit");
    // The screen starts on the first picture, so the list must hold at least one.
    screenMaterial->SetMainTexture(pictures.front());
    GameObject& screen =
        MeshObject(scene, lights, "GantryScreen", Panel(5.0f, 2.03f, true), std::move(screenMaterial));
    screen.GetTransform().SetPosition(line.Position + Vector3(0, BeamHeight + 1.6f, 0));
    screen.GetTransform().SetRotation(Quaternion::LookRotation(ahead));
    auto& controller = screen.AddComponent<BillboardController>();
    controller._renderer = screen.GetComponent<Runtime::MeshRenderer>();
    controller._textures.assign(pictures.begin(), pictures.end());
}
