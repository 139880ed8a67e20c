/*
 * Adds reflective surfaces to a finished track. Dress gives the road a mirror-like copy on the
 * water layer and, for scenes whose name contains "Harbour", lays a large sheet of water to the
 * west. WaterEdgeX tells other code where that sheet begins, using the same road scan and shore
 * distance as the water itself, so the two agree as long as both keep using them.
 */
#include "content/tracks/dressing/ReflectionDressing.h"

#include "content/tracks/TrackSpline.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"

#include <limits>
#include <memory>

using Runtime::Color;
using Runtime::GameObject;
using Runtime::Vector3;

namespace
{
std::shared_ptr<Runtime::Material> Reflective(Color color, float strength)
{
    auto material = std::make_shared<Runtime::Material>("Reflective");
    material->SetColor("_Color", color);
    material->SetFloat("_ReflectionStrength", strength);
    return material;
}

// The road keeps its collider on the default layer; its picture moves to a child on the water layer.
void WetRoad(Runtime::Scene& scene, GameObject& track)
{
    Runtime::Transform* road = track.GetTransform().Find("Road");
    if (!road)
        return;
    auto* filter = road->GetGameObject().GetComponent<Runtime::MeshFilter>();
    auto* renderer = road->GetGameObject().GetComponent<Runtime::MeshRenderer>();
    // The checks come before anything is created, so a road without a filter, renderer or material
    // is left as it was.
    if (!filter || !renderer || !renderer->SharedMaterial())
        return;
    GameObject& surface = scene.CreateGameObject("RoadSurface");
    surface.GetTransform().SetParent(road, false);
    surface.SetLayer(ReflectionDressing::WaterLayer);
    surface.AddComponent<Runtime::MeshFilter>(filter->SharedMesh());
    surface.AddComponent<Runtime::MeshRenderer>(
        Reflective(renderer->SharedMaterial()->GetMainColor(), ReflectionDressing::RoadReflection));
    // This comes after the mesh and colour have been taken over. With the old renderer still on,
    // two identical surfaces would be drawn in the same place.
    renderer->SetEnabled(false);

    // Lines and kerbs lie on the mirror; drawn in it they would show twice.
    if (Runtime::Transform* paint = track.GetTransform().Find("Dressing/RoadPaint"))
        paint->GetGameObject().SetLayer(ReflectionDressing::WaterLayer);
}

constexpr float Shore = 12.0f; // from the westmost road centre to the water's edge

// Looks at the centre line only, not the road's width. A spline without samples would give the
// largest float, so callers need at least one sample.
float WestmostRoad(const TrackSpline& spline)
{
    float lowX = std::numeric_limits<float>::max();
    for (const TrackSample& s : spline.Samples())
        lowX = std::min(lowX, s.Position.x);
    return lowX;
}

bool HasWater(const TrackData& data)
{
    return data.Scene.find("Harbour") != std::string::npos;
}

// The harbour basin: open water west of the circuit, a little below the quay the road runs on.
void HarbourWater(Runtime::Scene& scene, GameObject& track, const TrackSpline& spline)
{
    constexpr float QuayHeight = 0.4f; // water below the road
    constexpr float Reach = 700.0f;
    float lowY = std::numeric_limits<float>::max(), lowZ = lowY;
    // The lows start at the largest float and the high at its negative, so the first sample
    // replaces them all.
    float highZ = -lowY;
    for (const TrackSample& s : spline.Samples())
    {
        lowY = std::min(lowY, s.Position.y);
        lowZ = std::min(lowZ, s.Position.z);
        highZ = std::max(highZ, s.Position.z);
    }
    // With the westmost centre at x = -50, the water runs from -62 to -762 and its middle lies at
    // -412. North and south it reaches 700 beyond the outermost samples.
    const float east = WestmostRoad(spline) - Shore;
    const float west = east - Reach;
    const float south = lowZ - Reach, north = highZ + Reach;
    GameObject& water = scene.CreateGameObject("HarbourWater");
    water.GetTransform().SetParent(&track.GetTransform(), false);
    water.SetLayer(ReflectionDressing::WaterLayer);
    water.GetTransform().SetPosition(
        Vector3((east + west) * 0.5f, lowY - QuayHeight, (south + north) * 0.5f));
    water.AddComponent<Runtime::MeshFilter>(Runtime::Primitives::Plane(east - west, north - south));
    water.AddComponent<Runtime::MeshRenderer>(
        Reflective(Color(0.08f, 0.22f, 0.34f, 1.0f), ReflectionDressing::WaterReflection));
}
} // namespace

void ReflectionDressing::Dress(Runtime::Scene& scene, GameObject& track, const TrackData& data,
                               const TrackSpline& spline)
{
    WetRoad(scene, track);
    if (HasWater(data))
        HarbourWater(scene, track, spline);
}

std::optional<float> ReflectionDressing::WaterEdgeX(const TrackData& data, const TrackSpline& spline)
{
    // An empty result means there is no water, which callers must tell apart from an edge at x =
    // 0.
    if (!HasWater(data))
        return std::nullopt;
    return WestmostRoad(spline) - Shore;
}
