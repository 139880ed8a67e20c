/*
 * Turns track data into a scene tree: a shared road, walls, ground and minimap centre, then one
 * object per layout with its checkpoints, spawn points, ramps, regions and centre line. It starts
 * by sampling the closed centre line once, and the later steps read those samples. Layout maps lap
 * fractions and metres to samples in driving order, so BuildVariant can serve both directions. The
 * first layout is left active, and the dressing is added last.
 */
#include "content/tracks/TrackBuilder.h"

#include "content/regions/TrackRegionBuilder.h"
#include "content/tracks/TrackGates.h"
#include "content/tracks/TrackSpline.h"
#include "content/tracks/dressing/TrackDressing.h"
#include "game/race/CheckPointTrigger.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/TrackCenterLine.h"
#include "game/race/TrackVariantsSwitcher.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/math/Quaternion.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/MeshCollider.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
using Runtime::GameObject;
using Runtime::Quaternion;
using Runtime::Vector3;

// The road reaches under the walls so no gap opens at the edge.
constexpr float RoadOverhang = 0.8f;
// The walls stand 0.3 m beyond the road's nominal edge and the road mesh reaches 0.8 m, so 0.5 m
// of road lies past the wall. For a 12 m road, that is 6.3 m and 6.8 m from the centre. The
// footing takes the wall 0.6 m below the edge.
constexpr float WallOffset = 0.3f;
constexpr float WallFooting = 0.6f;

// Splits a quad along a-c. The corners must be given in order around the outline, since that order
// decides which way the triangles face.
void AddQuad(std::vector<int32_t>& indices, int32_t a, int32_t b, int32_t c, int32_t d)
{
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

std::shared_ptr<Runtime::CollisionMesh> RoadMesh(const TrackSpline& spline)
{
    auto mesh = std::make_shared<Runtime::CollisionMesh>();
    const auto& samples = spline.Samples();
    const int32_t n = static_cast<int32_t>(samples.size());
    // Three vertices across: left edge, centre, right edge.
    for (const TrackSample& s : samples)
    {
        const float half = s.Width * 0.5f + RoadOverhang;
        mesh->vertices.push_back(s.Position - s.Right * half);
        mesh->vertices.push_back(s.Position);
        mesh->vertices.push_back(s.Position + s.Right * half);
    }
    // Each sample makes two quads to the next one, and the modulo joins the last to the first.
    // RoadTriangleCount relies on this figure of four triangles per sample.
    for (int32_t k = 0; k < n; ++k)
    {
        const int32_t a = k * 3, b = ((k + 1) % n) * 3;
        AddQuad(mesh->indices, a, b, b + 1, a + 1);
        AddQuad(mesh->indices, a + 1, b + 1, b + 2, a + 2);
    }
    return mesh;
}

// One strip of wall along the loop; side is -1 for the left and +1 for the right, and multiplies
// the offset along the sample's Right.
std::shared_ptr<Runtime::CollisionMesh> WallMesh(const TrackSpline& spline, float side, float height)
{
    auto mesh = std::make_shared<Runtime::CollisionMesh>();
    const auto& samples = spline.Samples();
    const int32_t n = static_cast<int32_t>(samples.size());
    for (const TrackSample& s : samples)
    {
        const Vector3 edge = s.Position + s.Right * (side * (s.Width * 0.5f + WallOffset));
        // Uses world up rather than the sample's own up, so the walls stay vertical where the road
        // is banked.
        mesh->vertices.push_back(edge - Vector3::Up() * WallFooting);
        mesh->vertices.push_back(edge + Vector3::Up() * height);
    }
    for (int32_t k = 0; k < n; ++k)
    {
        const int32_t a = k * 2, b = ((k + 1) % n) * 2;
        // The corner order is the same for both sides, so one wall faces the road and the other
        // faces away. This is why their visuals are built with both faces.
        AddQuad(mesh->indices, a, b, b + 1, a + 1);
    }
    return mesh;
}

// A wedge lying on the road: rises over `Length` metres to `Height`, then drops off, so the car
// leaves the ground at its end.
std::shared_ptr<Runtime::CollisionMesh> RampMesh(float width, float length, float height)
{
    auto mesh = std::make_shared<Runtime::CollisionMesh>();
    const float half = width * 0.5f;
    // Local to the ramp object, which sits on the road facing the driving direction.
    mesh->vertices = {Vector3(-half, -0.05f, -length * 0.5f), Vector3(half, -0.05f, -length * 0.5f),
                      Vector3(-half, height, length * 0.5f),  Vector3(half, height, length * 0.5f),
                      Vector3(-half, -0.05f, length * 0.5f),  Vector3(half, -0.05f, length * 0.5f)};
    // Two triangles for the slope, two for the drop at the end and one for each side; the
    // underside is left open. The base lies 0.05 m below the road, so the lower edge starts
    // beneath the surface rather than as a step.
    mesh->indices = {0, 2, 3, 0, 3, 1, 4, 5, 3, 4, 3, 2, 0, 4, 2, 1, 3, 5};
    return mesh;
}

// What the window shows of a collider mesh: the same triangles, both faces when seen from either
// side (walls), in one flat colour.
void AddVisual(GameObject& go, const Runtime::CollisionMesh& shape, Runtime::Color color, bool bothSides)
{
    auto mesh = std::make_shared<Runtime::Mesh>(go.Name());
    mesh->SetVertices(shape.vertices);
    std::vector<uint32_t> indices(shape.indices.begin(), shape.indices.end());
    if (bothSides)
    {
        // Swapping the last two indices of a triangle turns it round: 0, 2, 3 is added again as 0,
        // 3, 2.
        for (size_t i = 0; i + 2 < shape.indices.size(); i += 3)
            indices.insert(indices.end(), {static_cast<uint32_t>(shape.indices[i]),
                                           static_cast<uint32_t>(shape.indices[i + 2]),
                                           static_cast<uint32_t>(shape.indices[i + 1])});
    }
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    go.AddComponent<Runtime::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<Runtime::Material>("Standard");
    material->SetColor("_Color", color);
    go.AddComponent<Runtime::MeshRenderer>(std::move(material));
}

// A layout's view of the shared spline. It holds a reference, so it must not outlive the spline.
struct Layout
{
    const TrackSpline& Spline;
    float StartDistance;
    float Direction;

    // The result is not wrapped. On a 1000 m loop starting at 100 m and driven in reverse, a
    // quarter lap gives 100 - 250 = -150, so IndexAt is handed distances outside the loop.
    float BaseDistance(float lapFraction) const
    {
        return StartDistance + Direction * lapFraction * Spline.Length();
    }
    const TrackSample& SampleAt(float lapFraction) const
    {
        return Spline.Samples()[Spline.IndexAt(BaseDistance(lapFraction))];
    }
    const TrackSample& SampleAtMetres(float metres) const
    {
        return Spline.Samples()[Spline.IndexAt(StartDistance + Direction * metres)];
    }
    // Turns the forward axis for a reversed layout. The sample's own Right is not turned with it.
    Quaternion Facing(const TrackSample& s) const
    {
        return Quaternion::LookRotation(s.Forward * Direction, s.Up);
    }
};

GameObject& Child(Runtime::Scene& scene, GameObject& parent, std::string name)
{
    GameObject& child = scene.CreateGameObject(std::move(name));
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

struct CheckpointFlags
{
    bool Start, Intermediate, Finish, GiveDrivingPoint;
};

CheckPointTrigger& AddCheckpoint(Runtime::Scene& scene, GameObject& parent, std::string name,
                                 const TrackGate& gate, CheckpointFlags flags)
{
    GameObject& go = Child(scene, parent, std::move(name));
    // On the road surface, facing the driving direction: the car modules take a passed checkpoint's
    // pose as the place to put the car back.
    go.GetTransform().SetPosition(gate.Position);
    go.GetTransform().SetRotation(Quaternion::LookRotation(gate.Forward, gate.Up));
    auto& box =
        go.AddComponent<Runtime::BoxCollider>(Vector3(gate.Width, TrackGates::Height, TrackGates::Depth));
    // Raises the box so that its bottom lies Sink below the road and its top at Height minus Sink
    // above it.
    box.SetCenter(Vector3(0.0f, TrackGates::Height * 0.5f - TrackGates::Sink, 0.0f));
    box.SetIsTrigger(true);
    auto& trigger = go.AddComponent<CheckPointTrigger>(flags.Start, flags.Intermediate, flags.Finish,
                                                       flags.GiveDrivingPoint);
    trigger.SetTrigger(&box);
    return trigger;
}

// Fills one layout's object. The checkpoints come first because the regions are given the first of
// them.
void BuildVariant(Runtime::Scene& scene, GameObject& variantObject, const TrackData::Variant& variant,
                  const Layout& layout)
{
    auto& manager = variantObject.AddComponent<CheckPointsManager>();
    const std::vector<TrackGate> gates = TrackGates::Of(layout.Spline, variant);
    // The first gate is both start and finish and gives no driving point; the others are
    // intermediate and give one. Triggers are appended in gate order, and at least one gate is
    // needed.
    manager.triggersOrder.push_back(AddCheckpoint(scene, variantObject, "Checkpoint_StartFinish", gates[0],
                                                  CheckpointFlags{true, false, true, false}));
    for (size_t i = 1; i < gates.size(); ++i)
        manager.triggersOrder.push_back(AddCheckpoint(scene, variantObject, "Checkpoint_" + std::to_string(i),
                                                      gates[i], CheckpointFlags{false, true, false, true}));

    // The grid: pole first (the level takes the first one found), the second place behind and aside.
    for (int place = 0; place < 2; ++place)
    {
        // Negative metres lie behind the line in driving order for either direction. The second
        // place is 8 m further back.
        const TrackSample& s = layout.SampleAtMetres(
            -(TrackBuilder::SpawnDistanceBehindLine + 8.0f * static_cast<float>(place)));
        GameObject& spawn = Child(scene, variantObject, "Spawnpoint_" + std::to_string(place));
        spawn.SetTag("Spawnpoint");
        // A quarter of the width along the sample's Right, which in a reversed layout is the
        // driver's left.
        const float side = place == 0 ? 0.0f : s.Width * 0.25f;
        spawn.GetTransform().SetPosition(s.Position + s.Right * side + s.Up * TrackBuilder::SpawnHeight);
        spawn.GetTransform().SetRotation(layout.Facing(s));
    }

    for (size_t i = 0; i < variant.Ramps.size(); ++i)
    {
        const TrackData::Ramp& ramp = variant.Ramps[i];
        const TrackSample& s = layout.SampleAt(ramp.At);
        GameObject& go = Child(scene, variantObject, "Ramp_" + std::to_string(i));
        go.GetTransform().SetPosition(s.Position);
        go.GetTransform().SetRotation(layout.Facing(s));
        // The ramp spans the road's full nominal width, and its collider and visual come from the
        // same mesh, so what is seen matches what is hit.
        std::shared_ptr<Runtime::CollisionMesh> rampMesh = RampMesh(s.Width, ramp.Length, ramp.Height);
        go.AddComponent<Runtime::MeshCollider>(rampMesh);
        AddVisual(go, *rampMesh, Runtime::Color(0.95f, 0.75f, 0.1f, 1.0f), true);
    }

    GameObject& regions = Child(scene, variantObject, "Regions");
    for (size_t i = 0; i < variant.Regions.size(); ++i)
    {
        const TrackData::Region& region = variant.Regions[i];
        const float at = region.At * layout.Spline.Length();
        // Gives region code a pose at a distance in metres from the region's start, counted in
        // driving order. It captures the layout by reference, so it must not be kept after this
        // function's caller moves on to the next layout.
        const TrackRegionBuilder::Path path = [&layout, at](float metres)
        {
            const TrackSample& s = layout.SampleAtMetres(at + metres);
            return TrackRegionBuilder::Pose{s.Position, layout.Facing(s), s.Width};
        };
        TrackRegionBuilder::Build(scene, regions, region.Kind + "_" + std::to_string(i), region, path,
                                  manager.triggersOrder.front().Get());
    }

    // The centre line in this layout's driving order, from its start line.
    const auto& samples = layout.Spline.Samples();
    const int n = static_cast<int>(samples.size());
    const int start = static_cast<int>(layout.Spline.IndexAt(layout.StartDistance));
    const int step = layout.Direction > 0.0f ? 1 : -1;
    std::vector<TrackCenterLine::Point> points;
    points.reserve(samples.size());
    for (int k = 0; k < n; ++k)
    {
        // The double modulo keeps the index in range when counting down: with 100 samples, start
        // 10, step -1 and k = 20, -10 becomes 90.
        const TrackSample& s = samples[static_cast<size_t>(((start + step * k) % n + n) % n)];
        // Distance is shared out evenly by index rather than measured, so point 25 of 100 on a
        // 1000 m loop is at 250 m.
        points.push_back(TrackCenterLine::Point{
            s.Position, s.Width, layout.Spline.Length() * static_cast<float>(k) / static_cast<float>(n)});
    }
    variantObject.AddComponent<TrackCenterLine>().SetPoints(std::move(points), layout.Spline.Length());
}
} // namespace

// Counts the collision triangles, not the visual ones, which are doubled to show both faces. Keep
// the factor in step with RoadMesh.
size_t TrackBuilder::RoadTriangleCount(const TrackData& data)
{
    return TrackSpline(data.Points, data.SampleSpacing).Samples().size() * 4;
}

GameObject& TrackBuilder::Build(Runtime::Scene& scene, const TrackData& data)
{
    const TrackSpline spline(data.Points, data.SampleSpacing);
    GameObject& root = scene.CreateGameObject("Track");

    GameObject& road = Child(scene, root, "Road");
    std::shared_ptr<Runtime::CollisionMesh> roadMesh = RoadMesh(spline);
    road.AddComponent<Runtime::MeshCollider>(roadMesh);
    AddVisual(road, *roadMesh, Runtime::Color(0.22f, 0.23f, 0.26f, 1.0f), true);
    for (float side : {-1.0f, 1.0f})
    {
        GameObject& wall = Child(scene, root, side < 0.0f ? "WallLeft" : "WallRight");
        wall.SetTag("Obstacle");
        std::shared_ptr<Runtime::CollisionMesh> wallMesh = WallMesh(spline, side, data.WallHeight);
        wall.AddComponent<Runtime::MeshCollider>(wallMesh);
        AddVisual(wall, *wallMesh, Runtime::Color(0.85f, 0.2f, 0.15f, 1.0f), true);
    }

    Vector3 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max());
    Vector3 high = low * -1.0f;
    for (const TrackSample& s : spline.Samples())
    {
        low = Vector3(std::min(low.x, s.Position.x), std::min(low.y, s.Position.y),
                      std::min(low.z, s.Position.z));
        high = Vector3(std::max(high.x, s.Position.x), std::max(high.y, s.Position.y),
                       std::max(high.z, s.Position.z));
    }
    const Vector3 centre = (low + high) * 0.5f;
    GameObject& ground = Child(scene, root, "Ground");
    // The box is 1 m thick and centred 3 m below the lowest point of the centre line, so its top
    // is 2.5 m below that point.
    ground.GetTransform().SetPosition(Vector3(centre.x, low.y - 3.0f, centre.z));
    // The extra 600 m extends the ground 300 m past the centre line's bounds on each side.
    ground.AddComponent<Runtime::BoxCollider>(
        Vector3(high.x - low.x + 600.0f, 1.0f, high.z - low.z + 600.0f));

    GameObject& minimapCenter = Child(scene, root, "MinimapCenter");
    minimapCenter.SetTag("MinimapCenter");
    // MinimapPicture derives the same X and Z from the same bounds; change both together, or the
    // picture will be offset from the track.
    minimapCenter.GetTransform().SetPosition(Vector3(centre.x, low.y, centre.z));

    GameObject& switcherObject = Child(scene, root, "TrackVariants");
    auto& switcher = switcherObject.AddComponent<TrackVariantsSwitcher>();
    for (size_t i = 0; i < data.Variants.size(); ++i)
    {
        const TrackData::Variant& variant = data.Variants[i];
        GameObject& variantObject =
            Child(scene, switcherObject, "Variant" + std::to_string(i) + "_" + variant.Name);
        const Layout layout{spline, variant.Start * spline.Length(), variant.Reverse ? -1.0f : 1.0f};
        BuildVariant(scene, variantObject, variant, layout);
        switcher.variants.emplace_back(variantObject);
        // Every layout is built in full, then all but the first are switched off; the switcher
        // holds them in data order.
        variantObject.SetActive(i == 0);
    }
    TrackDressing::Dress(scene, root, data, spline);
    return root;
}
