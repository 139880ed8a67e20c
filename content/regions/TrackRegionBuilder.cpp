/*
 * Turns one entry of track data into game objects under a parent. Build picks a builder function
 * by the entry's kind; that function asks the path for the road's pose at one or more distances
 * and hangs trigger volumes, visuals and behaviour on objects placed there. For the car's regions,
 * the volumes are added as children before the region component gets its InitializeColliders call,
 * and that order should be kept. Chains are made from first gate to last, because a later gate
 * takes a pointer to the one before it.
 */
#include "content/regions/TrackRegionBuilder.h"

#include "content/regions/NitroBottle.h"
#include "game/race/effects/CameraSplashTrigger.h"
#include "game/race/effects/MeasureSpeedEffect.h"
#include "game/vehicle/regions/FillNitroRegion.h"
#include "game/vehicle/regions/JumpRegion.h"
#include "game/vehicle/regions/MultiplySpeedRegion.h"
#include "game/vehicle/regions/SimpleActionMeasureSpeedRegion.h"
#include "game/vehicle/regions/TurnApexRegion.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/math/Vector3.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"

namespace
{
using Runtime::GameObject;
using Runtime::Vector3;
using Pose = TrackRegionBuilder::Pose;

// Level data of the regions.
constexpr float VolumeHeight = 4.0f;
constexpr float StripMultiply = 1.0f;
// Used when the data gives a length of zero or less.
constexpr float DefaultStripLength = 12.0f;
constexpr float BottleSize = 5.0f; // a cube of trigger around the bottle: the racing line
constexpr float TrapDepth = 2.0f;
constexpr float TrapMinimalSpeed = 15.0f;  // m/s (54 km/h): slower passes score nothing
constexpr float TrapRequiredSpeed = 30.0f; // m/s (108 km/h): the flash
constexpr float LampHeight = 5.0f;
constexpr float ChainGateDepth = 3.0f;
constexpr float DefaultPuddleLength = 8.0f;
constexpr float PuddleWidthShare = 0.7f;   // of the road's width
constexpr int WaterLayer = 4;              // "Water": the reflective surfaces
constexpr float JumpActiveDuration = 2.5f; // take-off to landing at jump speed
constexpr float ApexActiveDuration = 3.0f; // hairpin entry to apex to exit
constexpr float ApexInsideShare = 0.6f;    // of the road's width, on the inside of the turn

// Creates an object under the parent and puts it at a pose of the road. The parent is set first
// and the pose is then written with SetPosition and SetRotation, not their local forms, so the
// pose is not added on top of the parent's own.
GameObject& Child(Runtime::Scene& scene, GameObject& parent, std::string name, const Pose& pose)
{
    GameObject& go = scene.CreateGameObject(std::move(name));
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.GetTransform().SetPosition(pose.Position);
    go.GetTransform().SetRotation(pose.Rotation);
    return go;
}

// A trigger volume standing on the road, `size` wide and deep, offset sideways by `side` metres.
void AddVolume(Runtime::Scene& scene, GameObject& region, const std::string& name, const Pose& pose,
               Vector3 size, float side = 0.0f)
{
    GameObject& go = Child(scene, region, name, pose);
    go.SetTag(TrackRegionBuilder::RegionTag);
    go.SetLayer(TrackRegionBuilder::RegionLayer);
    auto& box = go.AddComponent<Runtime::BoxCollider>(size);
    // The box reaches half a metre below the road, so dips and slopes within its length leave no
    // gap beneath it. With a height of 4 the centre is at 1.5 and the box spans -0.5 to 3.5. The
    // centre is in the object's own space, so the sideways offset follows the road's direction.
    box.SetCenter(Vector3(side, size.y * 0.5f - 0.5f, 0.0f));
    box.SetIsTrigger(true);
}

void AddVisual(GameObject& go, std::shared_ptr<Runtime::Mesh> mesh, Runtime::Color color)
{
    go.AddComponent<Runtime::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<Runtime::Material>("Standard");
    material->SetColor("_Color", color);
    go.AddComponent<Runtime::MeshRenderer>(std::move(material));
}

// A painted mark lying on the road.
void AddMark(Runtime::Scene& scene, GameObject& region, const Pose& pose, float width, float depth,
             Runtime::Color color)
{
    GameObject& mark = Child(scene, region, "Mark", pose);
    // Lifted by 2 cm, since a mark in the same plane as the road would flicker against it.
    mark.GetTransform().SetLocalPosition(mark.GetTransform().LocalPosition() + Vector3(0.0f, 0.02f, 0.0f));
    AddVisual(mark, Runtime::Primitives::Plane(width, depth), color);
}

GameObject& RegionObject(Runtime::Scene& scene, GameObject& parent, const std::string& name, const Pose& pose)
{
    return Child(scene, parent, name, pose);
}

void SpeedStrip(Runtime::Scene& scene, GameObject& parent, const std::string& name,
                const TrackData::Region& data, const TrackRegionBuilder::Path& path)
{
    const float length = data.Length > 0.0f ? data.Length : DefaultStripLength;
    // The volume and the mark are centred on their object, so the pose is taken halfway along. A
    // 12 m strip sits at 6 m and covers 0 to 12 m from the region's place. Both are straight
    // pieces turned to the road at that midpoint and do not follow a bend.
    const Pose middle = path(length * 0.5f);
    GameObject& go = RegionObject(scene, parent, name, middle);
    AddVolume(scene, go, "Volume", middle, Vector3(middle.Width, VolumeHeight, length));
    AddMark(scene, go, middle, middle.Width * 0.8f, length, Runtime::Color(0.1f, 0.8f, 1.0f, 1.0f));
    go.AddComponent<Regions::MultiplySpeedRegion>(StripMultiply).InitializeColliders();
}

void NitroBottleRegion(Runtime::Scene& scene, GameObject& parent, const std::string& name,
                       const TrackRegionBuilder::Path& path, CheckPointTrigger* startLine)
{
    const Pose at = path(0.0f);
    GameObject& go = RegionObject(scene, parent, name, at);
    // The depth along the road is as large as the width, unlike the thin gates of the other kinds,
    // and the bottle can be passed off centre and still be taken.
    AddVolume(scene, go, "Volume", at, Vector3(BottleSize, VolumeHeight, BottleSize));
    // The bottle is a child of its own, so hiding it leaves the region object and the NitroBottle
    // component on it active, ready to bring it back.
    GameObject& bottle = Child(scene, go, "Bottle", at);
    bottle.GetTransform().SetLocalPosition(bottle.GetTransform().LocalPosition() + Vector3(0.0f, 0.9f, 0.0f));
    AddVisual(bottle, Runtime::Primitives::Cylinder(0.35f, 1.2f), Runtime::Color(0.2f, 0.4f, 1.0f, 1.0f));
    auto& region = go.AddComponent<Regions::FillNitroRegion>();
    region.InitializeColliders();
    // Comes after the region and the visual because its constructor takes references to both. The
    // start line may be null here.
    go.AddComponent<NitroBottle>(region, bottle, startLine);
}

void SpeedTrap(Runtime::Scene& scene, GameObject& parent, const std::string& name,
               const TrackRegionBuilder::Path& path)
{
    const Pose at = path(0.0f);
    GameObject& go = RegionObject(scene, parent, name, at);
    AddVolume(scene, go, "Volume", at, Vector3(at.Width, VolumeHeight, TrapDepth));
    AddMark(scene, go, at, at.Width, 0.5f, Runtime::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The first speed is the least that scores, the second the one that sets off the flash, so the
    // first must stay the lower.
    auto& region =
        go.AddComponent<Regions::SimpleActionMeasureSpeedRegion>(TrapMinimalSpeed, TrapRequiredSpeed);
    region.InitializeColliders();

    // A post each side with a lamp that flashes when the car is fast enough; the lamps light one a
    // frame, then the camera flashes white.
    std::vector<Runtime::Ref<GameObject>> lamps;
    for (float side : {-1.0f, 1.0f})
    {
        // The posts stand a metre outside the road's edge: on a road 12 m wide, x is -7 and 7.
        const float x = side * (at.Width * 0.5f + 1.0f);
        GameObject& post = Child(scene, go, side < 0.0f ? "PostLeft" : "PostRight", at);
        // This replaces the local position given by Child and keeps its rotation. The box is
        // centred on its object, so half the height puts its foot on the road.
        post.GetTransform().SetLocalPosition(Vector3(x, LampHeight * 0.5f, 0.0f));
        AddVisual(post, Runtime::Primitives::Box(Vector3(0.25f, LampHeight, 0.25f)),
                  Runtime::Color(0.25f, 0.25f, 0.28f, 1.0f));
        GameObject& lamp = Child(scene, go, side < 0.0f ? "FlashLeft" : "FlashRight", at);
        // Subtracting side * 0.3 moves the lamp towards the road on both sides: from 7 to 6.7 on
        // the right and from -7 to -6.7 on the left.
        lamp.GetTransform().SetLocalPosition(Vector3(x - side * 0.3f, LampHeight, 0.0f));
        lamp.AddComponent<Runtime::MeshFilter>(Runtime::Primitives::Box(Vector3(0.5f, 0.5f, 0.5f)));
        // An unlit material keeps the lamp at full brightness whatever the scene's light.
        auto material = std::make_shared<Runtime::Material>("Unlit");
        material->SetColor("_Color", Runtime::Color(1.0f, 1.0f, 0.95f, 1.0f));
        lamp.AddComponent<Runtime::MeshRenderer>(std::move(material));
        // The lamps start dark; the effect receives them below and is what lights them.
        lamp.SetActive(false);
        lamps.emplace_back(lamp);
    }
    auto& flash = go.AddComponent<MeasureSpeedEffect>(std::move(lamps));
    // The handler holds a Ref and checks it on each call, so an event that comes after the effect
    // is gone does nothing.
    region.OnRequiredSpeedDetected.Subscribe(
        [effect = Runtime::Ref<MeasureSpeedEffect>(flash)]
        {
            if (MeasureSpeedEffect* target = effect.Get())
                target->TriggerEffect();
        });
}

// Standing water across the road: a reflective sheet and a trigger that splashes the player's car and
// the camera.
void Puddle(Runtime::Scene& scene, GameObject& parent, const std::string& name, const TrackData::Region& data,
            const TrackRegionBuilder::Path& path)
{
    const float length = data.Length > 0.0f ? data.Length : DefaultPuddleLength;
    const Pose middle = path(length * 0.5f);
    GameObject& go = RegionObject(scene, parent, name, middle);
    // Set up here and not through AddVolume, which would also give it the region tag. Layer,
    // height and the half metre below the road are the same as there.
    GameObject& volume = Child(scene, go, "Volume", middle);
    volume.SetLayer(TrackRegionBuilder::RegionLayer);
    auto& box = volume.AddComponent<Runtime::BoxCollider>(Vector3(middle.Width, VolumeHeight, length));
    box.SetCenter(Vector3(0.0f, VolumeHeight * 0.5f - 0.5f, 0.0f));
    box.SetIsTrigger(true);
    volume.AddComponent<CameraSplashTrigger>();

    GameObject& water = Child(scene, go, "Water", middle);
    water.SetLayer(WaterLayer);
    // A centimetre higher than the painted marks, so the water lies over a mark where the two
    // meet.
    water.GetTransform().SetLocalPosition(water.GetTransform().LocalPosition() + Vector3(0.0f, 0.03f, 0.0f));
    // The sheet is narrower than the trigger: on a road 12 m wide the water is 8.4 m across, while
    // the splash works over the full width.
    water.AddComponent<Runtime::MeshFilter>(
        Runtime::Primitives::Plane(middle.Width * PuddleWidthShare, length));
    auto material = std::make_shared<Runtime::Material>("Reflective");
    material->SetColor("_Color", Runtime::Color(0.16f, 0.2f, 0.26f, 1.0f));
    material->SetFloat("_ReflectionStrength", 0.6f);
    water.AddComponent<Runtime::MeshRenderer>(std::move(material));
}

// Take-off on the ramp, landing `Length` further on.
void JumpChain(Runtime::Scene& scene, GameObject& parent, const std::string& name,
               const TrackData::Region& data, const TrackRegionBuilder::Path& path)
{
    GameObject& chain = RegionObject(scene, parent, name, path(0.0f));
    const Pose takeOff = path(0.0f);
    GameObject& first = Child(scene, chain, "TakeOff", takeOff);
    AddVolume(scene, first, "Volume", takeOff, Vector3(takeOff.Width, VolumeHeight, ChainGateDepth));
    // The first gate has no predecessor and is not the end of the chain. It must be made before
    // the landing, which takes its address.
    auto& start = first.AddComponent<Regions::JumpRegion>(false, nullptr, JumpActiveDuration);
    start.InitializeColliders();
    // The length is the distance between the two gates here, not the depth of a volume: with 40,
    // the landing gate is centred 40 m after the take-off.
    const Pose landing = path(data.Length);
    GameObject& last = Child(scene, chain, "Landing", landing);
    AddVolume(scene, last, "Volume", landing, Vector3(landing.Width, VolumeHeight, ChainGateDepth));
    // True marks the end of the chain, and the pointer ties the landing to its take-off.
    last.AddComponent<Regions::JumpRegion>(true, &start, JumpActiveDuration).InitializeColliders();
}

// Entry, apex on the inside of the bend, exit (the end): a car that cuts the hairpin scores.
void TurnApexChain(Runtime::Scene& scene, GameObject& parent, const std::string& name,
                   const TrackData::Region& data, const TrackRegionBuilder::Path& path)
{
    const Pose entry = path(0.0f);
    // The apex is taken as the midpoint by distance, so a chain of 60 m has its gates at 0, 30 and
    // 60 m. The region's place and length must be chosen so that the middle falls on the tightest
    // part of the bend.
    const Pose apex = path(data.Length * 0.5f);
    const Pose exit = path(data.Length);
    GameObject& chain = RegionObject(scene, parent, name, entry);
    // Positive: the road bends to the right.
    const float bend = Vector3::SignedAngle(entry.Rotation * Vector3::Forward(),
                                            exit.Rotation * Vector3::Forward(), Vector3::Up());
    // Moves the narrower apex gate until its edge meets the inner edge of the road. With a width
    // of 12 the gate is 7.2 m wide and the offset is 12 * 0.4 / 2 = 2.4, so in a right bend it
    // covers -1.2 to 6. A left bend mirrors this, and a straight road counts as a right bend.
    const float inside = (bend >= 0.0f ? 1.0f : -1.0f) * apex.Width * (1.0f - ApexInsideShare) * 0.5f;

    GameObject& first = Child(scene, chain, "Entry", entry);
    AddVolume(scene, first, "Volume", entry, Vector3(entry.Width, VolumeHeight, ChainGateDepth));
    auto& entryRegion = first.AddComponent<Regions::TurnApexRegion>(false, nullptr, ApexActiveDuration);
    entryRegion.InitializeColliders();
    GameObject& middle = Child(scene, chain, "Apex", apex);
    AddVolume(scene, middle, "Volume", apex,
              Vector3(apex.Width * ApexInsideShare, VolumeHeight, ChainGateDepth), inside);
    // The gates are linked backwards, apex to entry and exit to apex, so they have to be made in
    // this order.
    auto& apexRegion = middle.AddComponent<Regions::TurnApexRegion>(false, &entryRegion, ApexActiveDuration);
    apexRegion.InitializeColliders();
    GameObject& last = Child(scene, chain, "Exit", exit);
    AddVolume(scene, last, "Volume", exit, Vector3(exit.Width, VolumeHeight, ChainGateDepth));
    last.AddComponent<Regions::TurnApexRegion>(true, &apexRegion, ApexActiveDuration).InitializeColliders();
}
} // namespace

void TrackRegionBuilder::Build(Runtime::Scene& scene, Runtime::GameObject& parent, const std::string& name,
                               const TrackData::Region& region, const Path& path,
                               CheckPointTrigger* startLine)
{
    // Kinds are compared as exact text, including upper and lower case. Bottles and speed traps
    // have a fixed size and are not given the data, so a length in their entry has no effect.
    if (region.Kind == "SpeedStrip")
        SpeedStrip(scene, parent, name, region, path);
    else if (region.Kind == "NitroBottle")
        NitroBottleRegion(scene, parent, name, path, startLine);
    else if (region.Kind == "SpeedTrap")
        SpeedTrap(scene, parent, name, path);
    else if (region.Kind == "JumpChain")
        JumpChain(scene, parent, name, region, path);
    else if (region.Kind == "TurnApexChain")
        TurnApexChain(scene, parent, name, region, path);
    else if (region.Kind == "Puddle")
        Puddle(scene, parent, name, region, path);
    else
        Runtime::Log::Error("Unknown track region kind: " + region.Kind);
}
