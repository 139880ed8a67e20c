/*
 * Adds the livelier dressing: poster billboards, street lamps with flares, drifting motes, dusk
 * lighting and each layout's own extras. Dress runs the builders in turn under one "Effects" root,
 * then looks up the motes by name to guard them by quality and finds the layout objects through
 * the track's variants switcher. The builders pick evenly spaced spline samples and offset from
 * them, gathering static parts into merged meshes while parts that move or change get objects of
 * their own. They expect a spline that already has samples.
 */
#include "content/tracks/dressing/TrackEffects.h"

#include "content/support/LinearCurve.h"
#include "content/tracks/TrackSpline.h"
#include "content/tracks/dressing/DuskLighting.h"
#include "content/tracks/dressing/EffectPieces.h"
#include "content/tracks/dressing/EffectShaders.h"
#include "content/tracks/dressing/EffectTextures.h"
#include "content/tracks/dressing/PlayerCarAntenna.h"
#include "game/race/TrackVariantsSwitcher.h"
#include "game/race/effects/Billboard.h"
#include "game/race/effects/DisableIfLowQuality.h"
#include "game/race/effects/FakeLight.h"
#include "game/race/effects/ParticleSystemAttractToPlayer.h"
#include "game/race/effects/RandomValueGenerator.h"
#include "game/race/effects/SetMaterialColor.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Random.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/ParticleSystem.h"
#include "runtime/render/Primitives.h"

#include <cmath>
#include <vector>

using namespace EffectPieces;
using Runtime::Color;
using Runtime::Color32;
using Runtime::GameObject;
using Runtime::Quaternion;
using Runtime::Vector3;

namespace
{
constexpr int BillboardCount = 12;
constexpr int LampCount = 14;
constexpr int MoteClouds = 6;
constexpr float LampHeight = 7.0f;
constexpr float LampReach = 2.6f;
// Shared by the steady lamp heads and the lit state of the faulty one, so the faulty lamp matches
// its neighbours when it is on. FlareTint does the same for the flares.
const Color LampGlow(1.0f, 0.86f, 0.62f, 1.0f);
const Color FlareTint(1.0f, 0.8f, 0.55f, 0.85f);

// Whether a point lies on (or over) the road away from the stretch it was placed beside.
bool OverOtherRoad(const TrackSpline& spline, Vector3 p, float alongDistance, float margin)
{
    // The lap is a loop, so the shorter way round counts: on 1000 m, distances 990 and 10 are 20 m
    // apart, not 980.
    const float length = spline.Length();
    for (const TrackSample& s : spline.Samples())
    {
        float apart = std::fabs(s.Distance - alongDistance);
        apart = std::fmin(apart, length - apart);
        // Skips the stretch the point belongs to; on the inside of a bend its own road could
        // otherwise reject it.
        if (apart < 40.0f)
            continue;
        const Vector3 d(p.x - s.Position.x, 0.0f, p.z - s.Position.z);
        if (d.Magnitude() < s.Width * 0.5f + margin)
            return true;
    }
    return false;
}

// A flare pointing along `forward` with its glow quad as first child.
FakeLight& Flare(Runtime::Scene& scene, GameObject& parent, Vector3 position, Vector3 forward, float size,
                 const std::shared_ptr<Runtime::Material>& material, Runtime::MeshRenderer** glowRenderer)
{
    GameObject& flare = Child(scene, parent, "Flare");
    flare.GetTransform().SetPosition(position);
    flare.GetTransform().SetRotation(Quaternion::LookRotation(forward));
    // The glow is attached before FakeLight is added, so it is already the first child when that
    // component arrives.
    GameObject& glow = MeshObject(scene, flare, "Glow", Runtime::Primitives::Quad(size, size), material);
    // Callers that have no need to recolour the glow may pass null.
    if (glowRenderer)
        *glowRenderer = glow.GetComponent<Runtime::MeshRenderer>();
    return flare.AddComponent<FakeLight>();
}
} // namespace

void TrackEffects::Billboards(Runtime::Scene& scene, GameObject& parent, const TrackSpline& spline)
{
    // Has to run before the first material below asks for the BillboardFade shader.
    EffectShaders::Register();
    GameObject& root = Child(scene, parent, "Billboards");
    const auto& samples = spline.Samples();
    const size_t n = samples.size();
    const auto& posters = EffectTextures::Posters();
    std::vector<std::shared_ptr<Runtime::Texture>> textures(posters.begin(), posters.end());
    // One panel mesh serves all the boards; they differ only in material and placement.
    const std::shared_ptr<Runtime::Mesh> panel = Panel(7.0f, 2.85f, true);
    MeshBuilder frames(1);
    for (int k = 0; k < BillboardCount; ++k)
    {
        // Multiplying before dividing spreads the rounding: with 500 samples the boards fall at 0,
        // 41, 83, 125 and so on, instead of drifting from a step rounded down once.
        const TrackSample& s = samples[static_cast<size_t>(k) * n / BillboardCount];
        const float side = k % 2 == 0 ? 1.0f : -1.0f;
        const Vector3 across = Flat(s.Right) * side;
        const Vector3 foot = s.Position + across * (s.Width * 0.5f + 6.0f);
        const Vector3 centre = foot + Vector3(0, 4.7f, 0);
        // Turned mostly along the road, a little towards it: both directions of travel read a face.
        const Vector3 normal = Flat(Flat(s.Forward) * 0.9f - across * 0.45f);
        // The right-hand side as seen by someone looking at the poster. It matches the x axis of
        // the face's rotation below, so frame and panel stay aligned.
        const Vector3 right = Vector3::Cross(Vector3::Up(), normal * -1.0f).Normalized();
        frames.SetColor(Color32{58, 58, 64, 255});
        // The posts rise to 3.4 m, just past the lower rail, which spans 3.025 to 3.275 m, so no
        // gap shows.
        for (float post : {-2.6f, 2.6f})
            frames.Box(foot + right * post + Vector3(0, 1.7f, 0), Vector3(0.3f, 3.4f, 0.3f));
        frames.SetColor(Color32{235, 235, 238, 255});
        // Rails 1.55 m from the centre and 0.25 m thick leave an opening of 2.85 m, exactly the
        // panel's height. Change the panel and these offsets together.
        OrientedBox(frames, centre + Vector3(0, 1.55f, 0), right, Vector3::Up(), normal,
                    Vector3(7.4f, 0.25f, 0.3f));
        OrientedBox(frames, centre - Vector3(0, 1.55f, 0), right, Vector3::Up(), normal,
                    Vector3(7.4f, 0.25f, 0.3f));
        // The side bars are 3.35 m tall to reach the outer edges of both rails, and overlap the 7
        // m panel by 2.5 cm at each end.
        for (float end : {-3.6f, 3.6f})
            OrientedBox(frames, centre + right * end, right, Vector3::Up(), normal,
                        Vector3(0.25f, 3.35f, 0.3f));

        // A material per board, because each starts on a different poster; a shared one would show
        // the same picture everywhere.
        auto material = std::make_shared<Runtime::Material>(EffectShaders::BillboardFade);
        material->SetMainTexture(posters[static_cast<size_t>(k) % posters.size()]);
        GameObject& face = MeshObject(scene, root, "Billboard", panel, material);
        face.GetTransform().SetPosition(centre);
        // The panel shows its −Z side, so its forward axis is aimed away from the viewer, against
        // the normal.
        face.GetTransform().SetRotation(Quaternion::LookRotation(normal * -1.0f));
        auto& board = face.AddComponent<Billboard>();
        board._renderer = face.GetComponent<Runtime::MeshRenderer>();
        board._textures = textures;
        board._showDurationMin = 4.0f;
        board._showDurationMax = 9.0f;
        board._hideDuration = 0.45f;
        board._showDuration = 0.6f;
    }
    // The frames are built after the loop, once all the boards have added their boxes, and become
    // a single mesh.
    MeshObject(scene, root, "BillboardFrames", frames.Build("BillboardFrames"), Lit(Color(1, 1, 1, 1)));
}

void TrackEffects::Lamps(Runtime::Scene& scene, GameObject& parent, const TrackData& data,
                         const TrackSpline& spline)
{
    GameObject& root = Child(scene, parent, "Lamps");
    const auto& samples = spline.Samples();
    const size_t n = samples.size();
    const std::shared_ptr<Runtime::Material> flareMaterial =
        Particles("Particles/Additive", EffectTextures::Flare(), FlareTint);
    MeshBuilder posts(1), heads(1);
    posts.SetColor(Color32{70, 72, 78, 255});
    heads.SetColor(Color32{255, 244, 220, 255});
    bool flickerPlaced = false;
    for (int k = 0; k < LampCount; ++k)
    {
        // Takes the middle of each of 14 equal stretches: with 560 samples that is 20, 60, 100 and
        // so on.
        const TrackSample& s = samples[(static_cast<size_t>(2 * k + 1) * n) / (2 * LampCount)];
        bool nearLine = false;
        for (const TrackData::Variant& v : data.Variants)
        {
            // Lamps keep 14 m away from each start line, measured the shorter way round the lap,
            // which leaves room for the gantry there.
            float apart = std::fabs(s.Distance - v.Start * spline.Length());
            apart = std::fmin(apart, spline.Length() - apart);
            nearLine = nearLine || apart < 14.0f;
        }
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        const Vector3 across = Flat(s.Right) * side;
        const Vector3 foot = s.Position + across * (s.Width * 0.5f + 1.4f);
        // The foot stands 1.4 m outside the road and the arm reaches back 2.6 m, so the head hangs
        // 1.2 m inside the edge: on a 10 m road, 6.4 m and 3.8 m from the centre.
        const Vector3 head = foot + Vector3(0, LampHeight, 0) - across * LampReach;
        // A refused lamp leaves a gap and is not moved elsewhere. The others keep their side, as
        // that depends on k and not on how many were placed.
        if (nearLine || OverOtherRoad(spline, foot, s.Distance, 1.0f))
            continue;
        const Vector3 along = Flat(s.Forward);
        posts.Box(foot + Vector3(0, LampHeight * 0.5f, 0), Vector3(0.24f, LampHeight, 0.24f));
        // The arm is 0.2 m longer than the reach, so it sinks 0.1 m into the line of the post and
        // over the head.
        OrientedBox(posts, foot + Vector3(0, LampHeight + 0.1f, 0) - across * (LampReach * 0.5f),
                    across * -1.0f, Vector3::Up(), along, Vector3(LampReach + 0.2f, 0.16f, 0.16f));

        // The first lamp is faulty: its head and flares flicker on their own material.
        const bool flicker = !flickerPlaced;
        // Set only after the skip above, so if the first spot is refused, the next lamp that is
        // really placed becomes the faulty one.
        flickerPlaced = true;
        MeshBuilder own(1);
        // The faulty head stays out of the merged mesh, as changing the emission there would make
        // all the heads flicker.
        MeshBuilder& headBuilder = flicker ? own : heads;
        headBuilder.SetColor(Color32{255, 244, 220, 255});
        OrientedBox(headBuilder, head, across * -1.0f, Vector3::Up(), along, Vector3(0.9f, 0.2f, 0.45f));
        Runtime::MeshRenderer* glows[2] = {nullptr, nullptr};
        // One flare looks each way along the road, so the lamp glows for both directions of
        // travel.
        for (int i = 0; i < 2; ++i)
        {
            const Vector3 facing = i == 0 ? along : along * -1.0f;
            Flare(scene, root, head - Vector3(0, 0.25f, 0) + facing * 0.3f, facing, 4.2f, flareMaterial,
                  &glows[i]);
        }
        if (!flicker)
            continue;
        GameObject& faulty = MeshObject(scene, root, "FaultyLampHead", own.Build("FaultyLampHead"),
                                        Lit(Color(1, 1, 1, 1), LampGlow));
        auto& generator = faulty.AddComponent<RandomValueGenerator>();
        generator.interval = 0.06f;
        // Mostly lit, dropping out now and then.
        generator.multiplyCurve = Runtime::AnimationCurve::Constant(0.0f, 1.0f, 1.6f);
        auto& headColour = faulty.AddComponent<SetMaterialColor>();
        headColour._renderer = faulty.GetComponent<Runtime::MeshRenderer>();
        headColour._propertyName = "_EmissionColor";
        headColour._color0 = Color(0.05f, 0.04f, 0.03f, 1);
        headColour._color1 = LampGlow;
        std::vector<Runtime::Ref<SetMaterialColor>> setters{&headColour};
        for (Runtime::MeshRenderer* glow : glows)
        {
            auto& flareColour = faulty.AddComponent<SetMaterialColor>();
            flareColour._renderer = glow;
            flareColour._propertyName = "_TintColor";
            // Black with no alpha adds nothing under additive blending, so the flare vanishes when
            // the lamp drops out.
            flareColour._color0 = Color(0, 0, 0, 0);
            flareColour._color1 = FlareTint;
            setters.emplace_back(&flareColour);
        }
        // One value drives all three setters, keeping the head and both flares in step. The list
        // is captured by value because the local one ends with this pass of the loop, and each
        // reference is checked in case its setter is gone.
        generator.onValueGenerated.Subscribe(
            [setters](float value)
            {
                for (const Runtime::Ref<SetMaterialColor>& setter : setters)
                    if (SetMaterialColor* s = setter.Get())
                        s->SetRandomValue(value);
            });
    }
    MeshObject(scene, root, "LampPosts", posts.Build("LampPosts"), Lit(Color(1, 1, 1, 1)));
    MeshObject(scene, root, "LampHeads", heads.Build("LampHeads"), Lit(Color(1, 1, 1, 1), LampGlow));
}

void TrackEffects::Motes(Runtime::Scene& scene, GameObject& parent, const TrackSpline& spline)
{
    GameObject& root = Child(scene, parent, "Motes");
    const auto& samples = spline.Samples();
    const size_t n = samples.size();
    const std::shared_ptr<Runtime::Material> material =
        Particles("Particles/Additive", EffectTextures::Mote(), Color(1, 1, 1, 0.9f));
    for (int k = 0; k < MoteClouds; ++k)
    {
        // Sits a quarter of the way into each of six equal stretches: with 600 samples at 25, 125,
        // 225 and so on.
        const TrackSample& s = samples[(static_cast<size_t>(4 * k + 1) * n) / (4 * MoteClouds)];
        GameObject& cloud = Child(scene, root, "MoteCloud");
        cloud.GetTransform().SetPosition(s.Position + Vector3(0, 2.2f, 0));
        auto& particles = cloud.AddComponent<Runtime::ParticleSystem>();
        particles.SetSharedMaterial(material);
        // At 12 a second and at most 7.5 s of life, 90 is the most that can be alive at once, so
        // the cap does not cut the flow. Raise it along with the rate or lifetime.
        particles.SetMaxParticles(90);
        // A fixed seed per cloud makes each repeatable, while the differing numbers keep the
        // clouds from looking alike.
        particles.SetRandomSeed(static_cast<uint64_t>(101 + k));
        particles.simulationSpace = Runtime::ParticleSimulationSpace::World;
        particles.shape = Runtime::ParticleShape::Sphere;
        // Keeps the cloud's width at nine tenths of the road's, so motes are born above the
        // asphalt.
        particles.shapeRadius = s.Width * 0.45f;
        particles.rateOverTime = 12.0f;
        particles.startLifetime = Runtime::ParticleRange(5.0f, 7.5f);
        particles.startSpeed = Runtime::ParticleRange(0.1f, 0.45f);
        particles.startSize = Runtime::ParticleRange(0.35f, 0.7f);
        particles.startColorMin = Color(0.35f, 0.85f, 1.0f, 1.0f);
        particles.startColorMax = Color(1.0f, 0.8f, 0.3f, 1.0f);
        // Slightly negative, so the motes drift upwards instead of sinking.
        particles.gravityModifier = -0.01f;
        // Motes grow in over the first fifth of their life and shrink away over the last, so none
        // pops in or out.
        particles.sizeOverLifetime = LinearCurve({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
        // Already hanging there when the race starts.
        particles.Simulate(6.0f, true);
        auto& attract = cloud.AddComponent<ParticleSystemAttractToPlayer>();
        attract._particleSystem = &particles;
    }
}

void TrackEffects::Dress(Runtime::Scene& scene, GameObject& dressing, GameObject& track,
                         const TrackData& data, const TrackSpline& spline, Runtime::Light& sun)
{
    GameObject& root = Child(scene, dressing, "Effects");
    Billboards(scene, root, spline);
    Lamps(scene, root, data, spline);
    Motes(scene, root, spline);
    // The lowest quality keeps its particle budget for the race itself.
    if (Runtime::Transform* motes = root.GetTransform().Find("Motes"))
    {
        // The guard sits on the parent, not on the motes, so switching them off does not switch
        // off the guard itself.
        auto& guard = root.AddComponent<DisableIfLowQuality>();
        guard._ifQualityLowerThan = 1;
        guard._gameObjects.emplace_back(&motes->GetGameObject());
    }

    // Stays null when the track has no variants object or that object has no switcher. The
    // billboards, lamps and motes are still built, but no finish or corner signs.
    TrackVariantsSwitcher* switcher = nullptr;
    if (Runtime::Transform* variants = track.GetTransform().Find("TrackVariants"))
        switcher = variants->GetGameObject().GetComponent<TrackVariantsSwitcher>();
    auto& dusk = root.AddComponent<DuskLighting>();
    dusk._switcher = switcher;
    dusk._sun = &sun;
    dusk._dusk = {Color(0.22f, 0.2f, 0.34f, 1), Color(0.2f, 0.2f, 0.3f, 1), Color(0.2f, 0.19f, 0.3f, 1),
                  Color(1.0f, 0.62f, 0.42f, 1), 0.45f};
    for (size_t i = 0; i < data.Variants.size(); ++i)
    {
        // Pushed before the check that may skip the variant, so that entry i always belongs to
        // variant i. The test is a case-sensitive search for "Night" in the name.
        dusk._nightVariants.push_back(data.Variants[i].Name.find("Night") != std::string::npos);
        // The switcher may list fewer layouts than the data or hold an empty entry; both end as
        // null and are skipped below.
        GameObject* variant =
            switcher && i < switcher->variants.size() ? switcher->variants[i].Get() : nullptr;
        if (!variant)
            continue;
        Finish(scene, root, *variant, data.Variants[i], spline);
        // The signs hang under the layout's own object, as another layout may run the other way
        // and need its chevrons reversed.
        CornerSigns(scene, *variant, data.Variants[i], spline);
    }
    root.AddComponent<PlayerCarAntenna>();
}
