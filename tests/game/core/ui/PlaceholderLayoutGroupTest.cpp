/*
 * Runs a layout group in a headless engine: objects under one parent are moved onto the positions
 * of placeholders under another, matched by child index. The single test follows the group from
 * activation to two steps with one object too many, and counts the error through a log sink.
 */
#include "game/core/ui/PlaceholderLayoutGroup.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Runtime;
using Hollowpine::Core::UI::PlaceholderLayoutGroup;

TEST(PlaceholderLayoutGroupTest, ObjectsGoToThePlaceholdersAndTooFewPlaceholdersAreReportedOnce)
{
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("Slots");
    auto log = std::make_shared<CaptureSink>();
    Log::AddSink(log);
    GameObject& root = scene.CreateGameObject("Group");
    GameObject& slots = scene.CreateGameObject("Slots");
    GameObject& items = scene.CreateGameObject("Items");
    auto child = [&](GameObject& parent, Vector3 at) -> GameObject&
    {
        GameObject& go = scene.CreateGameObject("Child");
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        go.GetTransform().SetPosition(at);
        return go;
    };
    child(slots, {10, 0, 0});
    child(slots, {20, 5, 0});
    child(items, {0, 0, 0});
    // The component is added while its object is inactive, so both parents are set before
    // activation; the checks right after SetActive(true) expect the first layout without an engine
    // step.
    root.SetActive(false);
    PlaceholderLayoutGroup& group = root.AddComponent<PlaceholderLayoutGroup>();
    group.SetPlaceholdersParent(&slots.GetTransform());
    group.SetObjectsParent(&items.GetTransform());
    root.SetActive(true);

    EXPECT_FALSE(slots.ActiveSelf());
    EXPECT_EQ(items.GetTransform().GetChild(0).Position(), Vector3(10, 0, 0));
    GameObject& second = child(items, {0, 0, 0});
    engine.Step();
    EXPECT_EQ(second.GetTransform().Position(), Vector3(20, 5, 0));

    // Two placeholders, three objects: the third stays where it was, and the second step must not
    // log again.
    GameObject& third = child(items, {1, 1, 1});
    engine.Step();
    engine.Step();
    EXPECT_EQ(log->Count("Wrong number of children! Add another placeholder or remove some child!"), 1u);
    EXPECT_EQ(third.GetTransform().Position(), Vector3(1, 1, 1));
    Log::RemoveSink(log);
}
