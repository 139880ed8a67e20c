/*
 * Gives a track its look from the spline samples: recoloured road and walls, paint, grass, banks,
 * a highway with traffic, scenery, sun and fog. The scene name picks a theme, and helpers then
 * append coloured shapes to mesh builders, each turned into one object under a shared "Dressing"
 * root. Vertices are written straight from sample positions, so the pieces line up with the road
 * only while that root shares the spline's space. The ground height worked out from the lowest
 * sample is reused by the banks, highway, traffic and scenery. The sun is made before the track
 * effects, which keep a pointer to it, and the reflections come last.
 */
#include "content/tracks/dressing/TrackDressing.h"

#include "content/models/CarModels.h"
#include "content/models/MeshBuilder.h"
#include "content/tracks/TrackSpline.h"
#include "content/tracks/dressing/ReflectionDressing.h"
#include "content/tracks/dressing/TrackEffects.h"
#include "game/race/effects/MovingDecorationCar.h"
#include "game/startup/StoredRenderSettings.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Random.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using Runtime::Color;
using Runtime::Color32;
using Runtime::GameObject;
using Runtime::Vector3;

namespace
{
// The look of a track, chosen by its scene name.
struct Theme
{
    // ThemeFor fills these by position, so a new or moved field must be matched in each of its
    // three lists; two neighbouring colours swapped would still compile.
    Color Ground;
    Color Asphalt;
    Color Barrier;
    Color Fog;
    Color Ambient;
    // Used only when Trees is true; Rock is used only when it is false.
    Color32 Foliage;
    Color32 Rock;
    bool Trees;
};

// Matches a case-sensitive part of the scene name, first hit wins: a name holding both "Canyon"
// and "Harbour" gets the canyon look, and a name with neither gets the green default at the end.
Theme ThemeFor(const std::string& scene)
{
    if (scene.find("Canyon") != std::string::npos)
        return {Color(0.78f, 0.52f, 0.32f, 1),
                Color(0.24f, 0.22f, 0.22f, 1),
                Color(0.95f, 0.92f, 0.85f, 1),
                Color(0.86f, 0.74f, 0.62f, 1),
                Color(0.55f, 0.47f, 0.42f, 1),
                {150, 120, 60, 255},
                {176, 98, 58, 255},
                false};
    if (scene.find("Harbour") != std::string::npos)
        return {Color(0.36f, 0.52f, 0.36f, 1), Color(0.2f, 0.21f, 0.24f, 1),
                Color(0.2f, 0.45f, 0.85f, 1),  Color(0.66f, 0.76f, 0.86f, 1),
                Color(0.45f, 0.5f, 0.58f, 1),  {46, 110, 52, 255},
                {120, 124, 130, 255},          true};
    return {Color(0.32f, 0.58f, 0.26f, 1), Color(0.22f, 0.22f, 0.25f, 1),
            Color(0.92f, 0.92f, 0.94f, 1), Color(0.7f, 0.8f, 0.9f, 1),
            Color(0.45f, 0.5f, 0.56f, 1),  {34, 96, 40, 255},
            {130, 130, 128, 255},          true};
}

constexpr Color32 White{245, 245, 245, 255};
constexpr Color32 Red{210, 30, 28, 255};
constexpr Color32 Black{20, 20, 22, 255};
constexpr float Lift = 0.02f; // paint above the road, against z-fighting
// How far the kerbs and banks reach past the road's edge, in metres. Both use it, so the top of a
// bank meets the outer rim of the kerb.
constexpr float WallOffset = 0.3f;

// Makes a new material on each call, so a later colour change on one piece cannot leak into
// another.
std::shared_ptr<Runtime::Material> Lit(Color color)
{
    auto material = std::make_shared<Runtime::Material>("Standard");
    material->SetColor("_Color", color);
    return material;
}

// The name serves both the object and its mesh. The builder is read here, so whatever belongs in
// the piece must be added before this call.
GameObject& Piece(Runtime::Scene& scene, GameObject& parent, const char* name, const MeshBuilder& builder,
                  std::shared_ptr<Runtime::Material> material)
{
    GameObject& go = scene.CreateGameObject(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.AddComponent<Runtime::MeshFilter>(builder.Build(name));
    go.AddComponent<Runtime::MeshRenderer>(std::move(material));
    return go;
}

// Swaps in a new material instead of editing the present one, which other objects may share. A
// missing child or renderer is passed over silently, so renaming a track part loses its theme
// colour without an error.
void Recolor(GameObject& track, const char* child, Color color)
{
    if (Runtime::Transform* t = track.GetTransform().Find(child))
        if (auto* renderer = t->GetGameObject().GetComponent<Runtime::MeshRenderer>())
            renderer->SetSharedMaterial(Lit(color));
}

// A strip across the road from offset a to b (metres right of the centre), between two samples.
void Strip(MeshBuilder& b, const TrackSample& s0, const TrackSample& s1, float a, float c, float lift)
{
    // Each end is lifted along its own sample's Up, so the strip follows a banked or sloping road,
    // and neighbouring strips meet without a step.
    const Vector3 p0 = s0.Position + s0.Up * lift, p1 = s1.Position + s1.Up * lift;
    // The corners run near left, far left, far right, near right. The first offset must be the
    // smaller one, or the winding flips and the strip faces down.
    b.Quad(p0 + s0.Right * a, p1 + s1.Right * a, p1 + s1.Right * c, p0 + s0.Right * c);
}

void Paint(MeshBuilder& b, const TrackSpline& spline)
{
    const auto& samples = spline.Samples();
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i)
    {
        const TrackSample& s0 = samples[i];
        // The last sample joins up with the first, closing the loop.
        const TrackSample& s1 = samples[(i + 1) % n];
        const float half = s0.Width * 0.5f;
        b.SetColor(White);
        // Solid edge lines and a dashed centre line.
        Strip(b, s0, s1, -half + 0.5f, -half + 0.75f, Lift);
        Strip(b, s0, s1, half - 0.75f, half - 0.5f, Lift);
        // Two stretches painted, two blank: samples 0 and 1 get a dash, 2 and 3 none, 4 and 5 a
        // dash again.
        if ((i / 2) % 2 == 0)
            Strip(b, s0, s1, -0.12f, 0.12f, Lift);
        // Kerbs: red and white blocks along both edges, a little raised.
        b.SetColor(i % 2 == 0 ? Red : White);
        // On a 10 m road the left kerb runs from -5.3 to -4.55 and the edge line starts at -4.5,
        // so the two do not overlap.
        Strip(b, s0, s1, -half - WallOffset, -half + 0.45f, Lift * 2.0f);
        Strip(b, s0, s1, half - 0.45f, half + WallOffset, Lift * 2.0f);
    }
}

// A chequered band across the road at each layout's start line.
void StartLines(MeshBuilder& b, const TrackSpline& spline, const TrackData& data)
{
    for (const TrackData::Variant& variant : data.Variants)
    {
        // Start is a fraction of the lap: 0.25 on a 1000 m spline looks up the sample at 250 m.
        const TrackSample& s = spline.Samples()[spline.IndexAt(variant.Start * spline.Length())];
        const int columns = 12;
        // Cells are square, so the band's depth grows with the road: 12 m wide gives 1 m cells and
        // a band from 1 m before the line to 1 m past it.
        const float cell = s.Width / static_cast<float>(columns);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < columns; ++col)
            {
                b.SetColor((row + col) % 2 == 0 ? White : Black);
                // At 1.5 times Lift the band lies at 0.03 m, between the painted lines at 0.02 and
                // the kerbs at 0.04, so no two layers share a height.
                const Vector3 base =
                    s.Position + s.Up * (Lift * 1.5f) + s.Forward * (cell * (static_cast<float>(row) - 1.0f));
                const Vector3 left = base + s.Right * (-s.Width * 0.5f + cell * static_cast<float>(col));
                const Vector3 right = left + s.Right * cell;
                const Vector3 ahead = s.Forward * cell;
                b.Quad(left, left + ahead, right + ahead, right);
            }
        // A gantry over the line: two posts and a beam.
        b.SetColor(White);
        // The posts stand 1.2 m outside the road and end 7 m up, inside the beam, which spans 6.7
        // to 7.7 m.
        for (float side : {-1.0f, 1.0f})
            b.Box(s.Position + s.Right * (side * (s.Width * 0.5f + 1.2f)) + Vector3(0, 3.5f, 0),
                  Vector3(0.5f, 7.0f, 0.5f));
        b.SetColor(Red);
        b.Box(s.Position + Vector3(0, 7.2f, 0), Vector3(std::fabs(s.Right.x) * (s.Width + 3.4f) + 0.6f, 1.0f,
                                                        std::fabs(s.Right.z) * (s.Width + 3.4f) + 0.6f));
    }
}

// Tests against the whole lap, not just the stretch a point was placed beside, so a spot clear of
// one straight is still refused if it falls on another. Height is ignored, and the margin counts
// from the road's edge, not its centre.
bool NearRoad(const TrackSpline& spline, Vector3 p, float margin)
{
    for (const TrackSample& s : spline.Samples())
    {
        const Vector3 d = Vector3(p.x - s.Position.x, 0.0f, p.z - s.Position.z);
        if (d.Magnitude() < s.Width * 0.5f + margin)
            return true;
    }
    return false;
}

// Trees or rocks scattered off the road.
void Scenery(MeshBuilder& b, const TrackSpline& spline, const Theme& theme, float groundY,
             std::optional<float> waterEdgeX)
{
    // The fixed seed gives the same layout on each load. Adding, removing or reordering a draw
    // below shifts everything placed after it.
    Runtime::Random random(7);
    const auto& samples = spline.Samples();
    const size_t n = samples.size();
    int placed = 0;
    // Rejected spots use up attempts too, so the loop ends even on a cramped track, perhaps with
    // fewer than 220 pieces.
    for (int attempt = 0; attempt < 900 && placed < 220; ++attempt)
    {
        // Needs at least one sample; with none there is no valid index to draw.
        const TrackSample& s = samples[static_cast<size_t>(random.Range(0, static_cast<int>(n)))];
        const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
        // Starting 6 m beyond the edge clears the 5 m margin of the sample it was measured from,
        // so refusals come from other parts of the road or from water.
        const float away = s.Width * 0.5f + random.Range(6.0f, 70.0f);
        Vector3 p = s.Position + s.Right * (side * away);
        // A tree's crown reaches about 3 m out; none stands in the water.
        if (NearRoad(spline, p, 5.0f) || (waterEdgeX && p.x < *waterEdgeX + 3.0f))
            continue;
        p.y = std::min(p.y, s.Position.y) - 0.2f;
        p.y = std::max(p.y, groundY);
        const float size = random.Range(0.8f, 1.6f);
        if (theme.Trees)
        {
            b.SetColor(Color32{92, 64, 40, 255});
            b.Box(p + Vector3(0, 1.0f * size, 0), Vector3(0.35f, 2.0f, 0.35f) * size);
            b.SetColor(theme.Foliage);
            // The crown starts below the top of the trunk to leave no gap: at size 1 the trunk
            // ends at 2 m and the crown spans 1.6 to 6.1 m.
            b.Frustum(p + Vector3(0, 1.6f * size, 0), Vector3(2.6f, 0, 2.6f) * size,
                      Runtime::Vector2(0.15f, 0.15f), 4.5f * size);
        }
        else
        {
            b.SetColor(theme.Rock);
            // The height is drawn apart from size, so rocks with equal footprints still differ in
            // height.
            b.Frustum(p, Vector3(4.0f, 0, 3.5f) * size, Runtime::Vector2(2.2f, 1.8f) * size,
                      random.Range(3.0f, 12.0f));
        }
        ++placed;
    }
}
} // namespace

void TrackDressing::Dress(Runtime::Scene& scene, GameObject& track, const TrackData& data,
                          const TrackSpline& spline)
{
    const Theme theme = ThemeFor(data.Scene);
    // These names must match the children of the track object, which has to be built before this
    // runs.
    Recolor(track, "Road", theme.Asphalt);
    Recolor(track, "WallLeft", theme.Barrier);
    Recolor(track, "WallRight", theme.Barrier);

    GameObject& root = scene.CreateGameObject("Dressing");
    root.GetTransform().SetParent(&track.GetTransform(), false);

    MeshBuilder paint(1);
    Paint(paint, spline);
    StartLines(paint, spline, data);
    Piece(scene, root, "RoadPaint", paint, Lit(Color(1, 1, 1, 1)));

    // The grass: one wide quad at the top of the ground collider.
    float lowY = std::numeric_limits<float>::max();
    // Starting from the extremes in reverse makes the first sample replace both corners.
    Vector3 low(lowY, lowY, lowY), high = low * -1.0f;
    for (const TrackSample& s : spline.Samples())
    {
        low = Vector3::Min(low, s.Position);
        high = Vector3::Max(high, s.Position);
    }
    // Lies below the lowest sample, so the flat grass cannot cut through the road.
    const float groundY = low.y - 2.5f;
    // Wider than the 850 m at which the fog below becomes solid, so from the track the rim of the
    // grass is hidden. Raise both together.
    const float margin = 900.0f;
    MeshBuilder ground(1);
    ground.SetColor(Color32{255, 255, 255, 255});
    ground.Quad(Vector3(low.x - margin, groundY, low.z - margin),
                Vector3(low.x - margin, groundY, high.z + margin),
                Vector3(high.x + margin, groundY, high.z + margin),
                Vector3(high.x + margin, groundY, low.z - margin));
    // Banks under the road where it runs above the plain.
    const auto& samples = spline.Samples();
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const TrackSample& s0 = samples[i];
        const TrackSample& s1 = samples[(i + 1) % samples.size()];
        if (s0.Position.y - groundY < 0.3f && s1.Position.y - groundY < 0.3f)
            continue;
        for (float side : {-1.0f, 1.0f})
        {
            const float e = side * (s0.Width * 0.5f + WallOffset);
            // Each end takes its own sample's width, so neighbouring bank pieces share an edge
            // where the road widens or narrows.
            const float e1 = side * (s1.Width * 0.5f + WallOffset);
            const Vector3 a = s0.Position + s0.Right * e - s0.Up * 0.1f,
                          b = s1.Position + s1.Right * e1 - s1.Up * 0.1f;
            // The foot lies 3 m further out than the top edge: on a 10 m road the bank leaves at
            // 5.3 m from the centre and lands at 8.3 m.
            const Vector3 a0(a.x + s0.Right.x * side * 3.0f, groundY, a.z + s0.Right.z * side * 3.0f);
            const Vector3 b0(b.x + s1.Right.x * side * 3.0f, groundY, b.z + s1.Right.z * side * 3.0f);
            // Left and right are mirror images, so the corner order is swapped on one side to keep
            // both banks facing outwards.
            if (side > 0)
                ground.Quad(a, b, b0, a0);
            else
                ground.Quad(b, a, a0, b0);
        }
    }
    // A highway beside the circuit with traffic that pays the race no mind.
    const float highwayX = high.x + 45.0f;
    // Runs 150 m past the circuit at both ends: samples from z -200 to 200 give a half length of
    // 350. The traffic's end points use the same value, so cars appear and vanish at the ends of
    // the tarmac.
    const float highwayHalf = (high.z - low.z) * 0.5f + 150.0f;
    const float centreZ = (low.z + high.z) * 0.5f;
    // The highway shares the ground mesh and is told apart by vertex colour alone, which saves a
    // draw call. It sits 0.02 m above the grass to avoid z-fighting.
    ground.SetColor(Color32{70, 70, 76, 255});
    ground.Quad(Vector3(highwayX - 6.0f, groundY + 0.02f, centreZ - highwayHalf),
                Vector3(highwayX - 6.0f, groundY + 0.02f, centreZ + highwayHalf),
                Vector3(highwayX + 6.0f, groundY + 0.02f, centreZ + highwayHalf),
                Vector3(highwayX + 6.0f, groundY + 0.02f, centreZ - highwayHalf));
    Piece(scene, root, "Ground", ground, Lit(theme.Ground));

    GameObject& traffic = scene.CreateGameObject("Traffic");
    traffic.GetTransform().SetParent(&root.GetTransform(), false);
    // Placed at the middle of the highway, so the movers' local end points are plain offsets along
    // z.
    traffic.GetTransform().SetPosition(Vector3(highwayX, groundY + 0.62f, centreZ));
    std::vector<MovingDecorationCar::CarPrefab> prefabs;
    const Color paints[] = {Color(0.95f, 0.8f, 0.1f, 1), Color(0.15f, 0.45f, 0.9f, 1),
                            Color(0.95f, 0.95f, 0.95f, 1), Color(0.2f, 0.7f, 0.3f, 1)};
    // Each entry is a factory, not a finished car. It captures its index and paint by value
    // because it can run after this function has returned and the paints array is gone.
    for (int i = 0; i < 4; ++i)
        prefabs.emplace_back(
            [i, paint = paints[i]](Runtime::Transform& parent) -> GameObject&
            {
                Runtime::Scene& at = parent.GetGameObject().GetScene();
                GameObject& car = at.CreateGameObject("TrafficCar");
                car.GetTransform().SetParent(&parent, false);
                GameObject& body = at.CreateGameObject("Body");
                body.GetTransform().SetParent(&car.GetTransform(), false);
                Runtime::MeshRenderer& renderer = CarModels::Build(body, 1 + 3 * i);
                // The slot is used unchecked, so Build must have put a material there before
                // returning.
                renderer.SharedMaterials()[CarModels::PrimarySlot]->SetColor("_Color", paint);
                return car;
            });
    auto& movers = traffic.AddComponent<MovingDecorationCar>(std::move(prefabs));
    movers._startLocalPoint = Vector3(0, 0, highwayHalf);
    movers._endLocalPoint = Vector3(0, 0, -highwayHalf);
    movers._size = 2.5f;
    movers._spawnDelayMin = 4.0f;
    movers._spawnDelayMax = 7.0f;

    MeshBuilder scenery(1);
    // An empty water edge switches the water test off, so tracks without water scatter scenery on
    // both sides.
    Scenery(scenery, spline, theme, groundY, ReflectionDressing::WaterEdgeX(data, spline));
    Piece(scene, root, "Scenery", scenery, Lit(Color(1, 1, 1, 1)));

    GameObject& sun = scene.CreateGameObject("Directional Light Realtime");
    sun.GetTransform().SetParent(&root.GetTransform(), false);
    sun.GetTransform().SetRotation(Runtime::Quaternion::Euler(48.0f, -35.0f, 0.0f));
    auto& light = sun.AddComponent<Runtime::Light>();
    light.SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
    light.SetIntensity(1.05f);
    light.SetShadows(Runtime::LightShadows::Soft);
    // The light is fully set up first, since the effects hand its address to the dusk lighting,
    // which holds on to it.
    TrackEffects::Dress(scene, root, track, data, spline, light);

    auto& lighting = root.AddComponent<StoredRenderSettings>();
    lighting.ambientLight = theme.Ambient;
    lighting.fog = true;
    lighting.fogMode = Runtime::FogMode::Linear;
    lighting.fogColor = theme.Fog;
    // Linear fog: clear up to 180 m, half strength at 515 m and solid from 850 m.
    lighting.fogStartDistance = 180.0f;
    lighting.fogEndDistance = 850.0f;
    // Comes after the last field is set, so that the complete look is what gets applied.
    lighting.Apply();

    ReflectionDressing::Dress(scene, track, data, spline);
}
