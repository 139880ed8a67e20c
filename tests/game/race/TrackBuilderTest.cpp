/*
 * Builds the registered track scenes and checks that they can be raced on. The race table supplies
 * the scene and layout pairs, and for each pair the scene is loaded, the layout is switched on,
 * and checkpoints, spawn point, centre line and road colliders are compared with each other. Other
 * tests work on the track files alone, measuring the spline and the triangle count or feeding
 * malformed JSON to the parser. Scene searches see active objects, so a layout has to be chosen
 * before its checkpoints are looked up.
 */
#include "content/tracks/TrackBuilder.h"
#include "content/scenes/Track_Scenes.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackSpline.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/TrackCenterLine.h"
#include "game/race/TrackVariantsSwitcher.h"
#include "game/race/effects/CameraSplashTrigger.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/RaycastHit.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Shader.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

using namespace Runtime;

namespace
{
// (scene, variant) of every race in the built-in race table.
std::set<std::pair<std::string, int>> RaceTableLayouts()
{
    // The table is comma-separated text. Cells are split at each comma without regard to quotes,
    // so the columns up to the variant must not contain one.
    std::ifstream file(TestSupport::SourceDir() / "content/SpreadsheetsData/1359388060");
    std::string line;
    std::getline(file, line); // ID,ProductID,Name,Map,MapVariant,...
    std::set<std::pair<std::string, int>> layouts;
    while (std::getline(file, line))
    {
        std::stringstream cells(line);
        std::string id, product, name, map, variant;
        std::getline(cells, id, ',');
        std::getline(cells, product, ',');
        std::getline(cells, name, ',');
        std::getline(cells, map, ',');
        std::getline(cells, variant, ',');
        // Rows without a map are skipped, blank lines among them, which also keeps stoi from
        // throwing on an empty variant. Races that share a layout collapse into one entry of the
        // set.
        if (!map.empty())
            layouts.emplace(map, std::stoi(variant));
    }
    return layouts;
}

// Gives the track tests the real content folder, physics for the ray casts and the registered
// track scenes. The resource path is a static override, so it is undone when the fixture goes.
class TrackBuilderTest : public ::testing::Test
{
protected:
    TrackBuilderTest()
    {
        Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        engine.AddSystem<PhysicsSystem>();
        RegisterTrackScenes();
    }
    ~TrackBuilderTest() override { Paths::ResetOverrides(); }

    Engine engine{EngineOptions{.headless = true, .frameTime = 0.02}};
};
} // namespace

TEST_F(TrackBuilderTest, EveryLayoutOfTheRaceTableIsBuiltWithItsRaceObjects)
{
    const auto layouts = RaceTableLayouts();
    // A table that could not be opened would give an empty set, and the loop below would pass
    // without checking anything.
    ASSERT_GE(layouts.size(), 6u);
    for (const auto& [sceneName, variant] : layouts)
    {
        SCOPED_TRACE(sceneName + " variant " + std::to_string(variant));
        ASSERT_TRUE(SceneManager::LoadScene(sceneName));
        auto* switcher = SceneManager::FindObjectOfType<TrackVariantsSwitcher>();
        ASSERT_NE(switcher, nullptr);
        // The variant is an index from 0, so with two layouts only 0 and 1 are allowed.
        ASSERT_LT(variant, static_cast<int>(switcher->Variants().size()));
        switcher->SetVariant(variant);

        auto managers = SceneManager::FindObjectsOfType<CheckPointsManager>();
        ASSERT_EQ(managers.size(), 1u) << "only the chosen layout's checkpoints are active";
        const auto& order = managers[0]->Triggers();
        ASSERT_GE(order.size(), 3u);
        EXPECT_TRUE(order[0]->IsStart() && order[0]->IsFinish()) << "start and finish on one trigger";
        for (size_t i = 1; i < order.size(); ++i)
            EXPECT_TRUE(order[i]->IsIntermediate() && !order[i]->IsStart() && !order[i]->IsFinish());

        auto spawns = SceneManager::FindGameObjectsWithTag("Spawnpoint");
        ASSERT_FALSE(spawns.empty());
        Transform& spawn = spawns[0]->GetTransform();
        Transform& line = order[0]->GetTransform();
        const Vector3 toLine = line.Position() - spawn.Position();
        EXPECT_GT(Vector3::Dot(toLine, spawn.Forward()), 4.0f)
            << "the spawn point faces the line from behind";
        EXPECT_LT(toLine.Magnitude(), 20.0f);
        EXPECT_NE(SceneManager::FindWithTag("MinimapCenter"), nullptr);
        EXPECT_FALSE(SceneManager::FindGameObjectsWithTag("Obstacle").empty());

        // Each checkpoint lies ahead of the previous one along the layout's centre line.
        auto* centre = SceneManager::FindObjectOfType<TrackCenterLine>();
        ASSERT_NE(centre, nullptr);
        // Starts below zero so that a first checkpoint at distance 0 still counts as ahead.
        float previous = -1.0f;
        for (const auto& trigger : order)
        {
            const int index = centre->Nearest(trigger->GetTransform().Position());
            const float distance = centre->At(index).Distance;
            // Strictly greater: two checkpoints on the same sample, or one out of driving order,
            // fail here.
            EXPECT_GT(distance, previous);
            previous = distance;
        }

        // The road (or a ramp on it) is under the whole centre line, and no wall stands on it.
        engine.RunFrames(1);
        // Every seventh sample is tested, which covers the whole loop with fewer rays.
        for (size_t i = 0; i < centre->Count(); i += 7)
        {
            RaycastHit hit;
            const Vector3 above = centre->At(static_cast<int>(i)).Position + Vector3::Up() * 3.0f;
            // Triggers are ignored because the checkpoints stand across the road and would stop
            // the ray before it reaches the surface.
            ASSERT_TRUE(Physics::Raycast(above, Vector3::Down(), hit, 10.0f, Physics::DefaultRaycastLayers,
                                         QueryTriggerInteraction::Ignore));
            EXPECT_FALSE(hit.collider->CompareTag("Obstacle"));
            // True for names that do not begin with "Ramp_". The ray starts 3 units above the
            // centre line, so plain road must be hit at about 3, while a ramp rises towards the
            // ray and shortens the distance.
            if (hit.collider->GetGameObject().Name().rfind("Ramp_", 0) != 0)
            {
                EXPECT_NEAR(hit.distance, 3.0f, 0.3f);
            }
        }
    }
}

TEST_F(TrackBuilderTest, RoadsStayInTheTriangleBudgetAndTurnsAreWiderThanTheRoad)
{
    for (const char* file : {"Harbour.json", "Canyon.json", "Ridge.json"})
    {
        SCOPED_TRACE(file);
        Result<TrackData> data = TrackData::Load(file);
        ASSERT_TRUE(data) << data.Error();
        EXPECT_LE(TrackBuilder::RoadTriangleCount(data.Value()), 20000u);
        const TrackSpline spline(data->Points, data->SampleSpacing);
        float widest = 0.0f;
        for (const TrackSample& s : spline.Samples())
            widest = std::max(widest, s.Width);
        // Half the width is the distance from the centre line to the inner edge, and 2 units are
        // kept as a margin. For a road 12 wide the tightest turn must have a radius above 8.
        EXPECT_GT(spline.MinimumRadius(), widest * 0.5f + 2.0f) << "the inner edge would fold over";
        EXPECT_GT(spline.Length(), 500.0f);
    }
}

TEST(TrackDataTest, MalformedFilesAreRefusedWithAReason)
{
    const struct
    {
        const char* Json;
        const char* Reason;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"Format":2})", "format 2"},
        {R"({"Format":1,"Points":[[0,0,0],[1,0,0],[1,0,1]],"Variants":[{}]})", "4 to 4096"},
        {R"({"Format":1,"Points":[[0,0,0,1],[9,0,0],[9,0,9],[0,0,9]],"Variants":[{}]})", "width"},
        {R"({"Format":1,"Points":[[0,0,0],[9,0,0],[9,0,9],[0,0,9]],"Variants":[]})", "variant"},
        {R"({"Format":1,"Points":[[0,0,0],[9,0,0],[9,0,9],[0,0,9]],"Variants":[{"Checkpoints":[0.5,0.2]}]})",
         "driving order"},
        {R"({"Format":1,"Points":[[0,0,0],[9,0,0],[9,0,9],[0,0,9]],"Variants":[{"Start":1.5}]})", "0..1"},
    };
    // The rows after the one with three points have four, the fewest accepted, so the point count
    // cannot be what refuses them. Each must fail for its own reason.
    for (const auto& c : cases)
    {
        Result<TrackData> data = TrackData::Parse(c.Json);
        ASSERT_FALSE(data) << c.Json;
        // Looks for a fragment of the message, so the wording around it may change.
        EXPECT_NE(data.Error().find(c.Reason), std::string::npos) << data.Error();
    }
}

// The mirror leaves the "Water" layer out and finds the ground with a ray on the default layer: the
// road's picture moves to the water layer, its collider stays.
TEST_F(TrackBuilderTest, RoadPuddlesAndHarbourWaterAreReflectiveOnTheWaterLayer)
{
    constexpr int Water = 4;
    for (const std::string& sceneName : TrackSceneNames())
    {
        SCOPED_TRACE(sceneName);
        ASSERT_TRUE(SceneManager::LoadScene(sceneName));
        GameObject* road = GameObject::Find("Road");
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(road->Layer(), 0);
        // The road object keeps its mesh and collider on layer 0 but does not draw. Its
        // RoadSurface child draws the same shared mesh, so picture and collision cannot drift
        // apart.
        EXPECT_FALSE(road->GetComponent<MeshRenderer>()->Enabled());
        Transform* surface = road->GetTransform().Find("RoadSurface");
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->GetGameObject().Layer(), Water);
        EXPECT_EQ(surface->GetGameObject().GetComponent<MeshFilter>()->SharedMesh(),
                  road->GetComponent<MeshFilter>()->SharedMesh());
        EXPECT_EQ(
            surface->GetGameObject().GetComponent<MeshRenderer>()->SharedMaterial()->GetShader()->Name(),
            "Reflective");

        GameObject* water = GameObject::Find("HarbourWater");
        // Holds both ways: the harbour must have water and the other tracks must not.
        EXPECT_EQ(water != nullptr, sceneName == "Track_Harbour");
        if (water)
        {
            EXPECT_EQ(water->Layer(), Water);
            auto* centre = SceneManager::FindObjectOfType<TrackCenterLine>();
            ASSERT_NE(centre, nullptr);
            float lowest = std::numeric_limits<float>::max();
            // The lowest point of the centre line is the one that decides, since a single dip
            // below the water level would flood the road.
            for (size_t k = 0; k < centre->Count(); ++k)
                lowest = std::min(lowest, centre->At(static_cast<int>(k)).Position.y);
            EXPECT_LT(water->GetTransform().Position().y, lowest) << "the quay stands above the water";
            // No tree stands in the water: every scenery vertex is east of the water's edge.
            const float edge =
                water->GetTransform()
                    .TransformPoint(water->GetComponent<MeshFilter>()->SharedMesh()->GetBounds().Max())
                    .x;
            GameObject* scenery = GameObject::Find("Scenery");
            ASSERT_NE(scenery, nullptr);
            float westmost = std::numeric_limits<float>::max();
            // Vertices are stored in local space and have to be transformed before they are
            // compared with the world-space edge.
            for (const Vector3& v : scenery->GetComponent<MeshFilter>()->SharedMesh()->Vertices())
                westmost = std::min(westmost, scenery->GetTransform().TransformPoint(v).x);
            EXPECT_GT(westmost, edge);
        }
        const auto splashes = SceneManager::FindObjectsOfType<CameraSplashTrigger>();
        // The canyon has no splash triggers, and each other track has at least one.
        EXPECT_EQ(splashes.empty(), sceneName == "Track_Canyon");
        for (CameraSplashTrigger* splash : splashes)
            EXPECT_TRUE(splash->GetComponent<Collider>()->IsTrigger());
    }
}
