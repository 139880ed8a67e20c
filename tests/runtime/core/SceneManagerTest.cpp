/*
 * Loads and unloads registered scenes by name and checks which are alive and active and what gets
 * reported. A scene is registered as a name with a build function; the working ones add recorders
 * that write to a shared journal, so the order of Awake, Start, Update and OnDestroy can be read
 * back. A load called between frames is complete on return, one called inside Update happens at
 * the end of that frame, and an asynchronous one advances as the engine steps.
 */
#include "CoreTestSupport.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Runtime;

namespace
{
using Journal = std::vector<std::string>;

class Marker : public Component
{
};

// Looks for its sibling in Awake, which tells whether Awake ran after the object was assembled or
// already while components were being added.
class Finder : public Component
{
public:
    bool SawMarkerInAwake = false;
    void Awake() override { SawMarkerInAwake = GetComponent<Marker>() != nullptr; }
};

class SceneManagerTest : public ::testing::Test, public CoreTest
{
protected:
    SceneManagerTest()
    {
        // The registry is static and outlives the fixture, while these build functions capture the
        // fixture's this. The destructor therefore has to unregister them before the next test.
        SceneManager::Register("Menu",
                               [this](Scene& s)
                               {
                                   auto& go = s.CreateGameObject("menu");
                                   go.SetTag("GUIRoot");
                                   go.AddComponent<Recorder>(journal);
                               });
        SceneManager::Register("Track",
                               [this](Scene& s)
                               {
                                   auto& go = s.CreateGameObject("track");
                                   // The order matters: Finder comes before Marker, so it can see
                                   // Marker in Awake only if Awake is held back past the next
                                   // AddComponent.
                                   go.AddComponent<Finder>();
                                   go.AddComponent<Marker>();
                                   go.AddComponent<Recorder>(journal);
                               });
        SceneManager::Register("Broken",
                               [](Scene& s)
                               {
                                   // Creates an object before throwing, so the failed load has a
                                   // half-built scene to discard.
                                   s.CreateGameObject("half");
                                   throw std::runtime_error("missing table");
                               });
    }
    ~SceneManagerTest() override
    {
        for (const char* name : {"Menu", "Track", "Broken"})
            SceneManager::Unregister(name);
    }
};
} // namespace

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAndKeepsDontDestroyOnLoad)
{
    auto& keeper = scene.CreateGameObject("keeper");
    keeper.AddComponent<Recorder>(journal);
    auto& keeperChild = scene.CreateGameObject("keeper-child");
    keeperChild.GetTransform().SetParent(&keeper.GetTransform());
    SceneManager::DontDestroyOnLoad(keeperChild); // takes its root along
    // A Ref follows the object's lifetime and reads false once the object is destroyed, where a
    // plain reference would dangle after the load.
    Ref<GameObject> doomed = scene.CreateGameObject("doomed");

    std::vector<std::string> loaded;
    ScopedSubscription sub = SceneManager::SceneLoaded().SubscribeScoped(
        [&](Scene& s, LoadSceneMode mode)
        { loaded.push_back(s.Name() + (mode == LoadSceneMode::Single ? "/single" : "/add")); });

    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_FALSE(doomed);
    // The scene that holds keeper is still alive but is not counted here.
    ASSERT_EQ(SceneManager::SceneCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu/single"}));
    EXPECT_EQ(&keeper.GetScene(), &SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(SceneManager::FindWithTag("GUIRoot")->Name(), "menu");

    ASSERT_TRUE(SceneManager::LoadScene("Track", LoadSceneMode::Additive));
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu") << "additive keeps the active scene";
    // The three are keeper, menu and track, so the search also covers the DontDestroyOnLoad scene.
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>().size(), 3u);
    EXPECT_TRUE(SceneManager::FindObjectOfType<Finder>()->SawMarkerInAwake);

    Ref<Scene> track = *SceneManager::GetSceneByName("Track");
    EXPECT_TRUE(SceneManager::UnloadScene("Track"));
    EXPECT_FALSE(track) << "a scene handle reads null once unloaded";
    EXPECT_EQ(SceneManager::FindObjectOfType<Finder>(), nullptr);
    EXPECT_EQ(Matching(journal, "track.OnDestroy").size(), 1u);
    // Track is still registered but no longer loaded, and unloading goes by loaded scenes.
    EXPECT_FALSE(SceneManager::UnloadScene("Track"));
}

TEST_F(SceneManagerTest, LoadsAskedDuringAFrameHappenAtItsEnd)
{
    struct Loader : Component
    {
        void Update() override
        {
            // LoadScene returns true for an accepted request even though the load itself comes
            // later. Storing the result keeps Update from asking twice.
            if (!asked)
                asked = SceneManager::LoadScene("Menu");
        }
        bool asked = false;
    };
    scene.CreateGameObject("loader").AddComponent<Loader>();
    engine.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
    EXPECT_EQ(SceneManager::GetSceneByName("Test"), nullptr);
    // The load ran after this frame's updates, so Menu gets its first Start and Update in the next
    // step.
    EXPECT_EQ(Matching(journal, "menu.Update").size(), 0u);
    engine.Step();
    EXPECT_EQ(Matching(journal, "menu.").front(), "menu.Awake");
    EXPECT_EQ(Matching(journal, "menu.Start").size(), 1u);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    auto op = SceneManager::LoadSceneAsync("Track", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    int completed = 0;
    // Adding 100 when the operation is not done makes the expected total of 1 prove two things:
    // the event came exactly once, and IsDone was already true by then.
    op->Completed().Subscribe([&](AsyncOperation& done) { completed += done.IsDone() ? 1 : 100; });
    auto later = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);

    EXPECT_EQ(op->Progress(), 0.0f);
    engine.RunFrames(3);
    // Progress stops at 0.9 once the scene is built; the rest is activation, which covers Awake
    // and becoming findable by name.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(journal.empty()) << "built but not awake";
    EXPECT_EQ(SceneManager::GetSceneByName("Track"), nullptr);
    EXPECT_EQ(later->Progress(), 0.0f) << "queued behind the held load";

    op->SetAllowSceneActivation(true);
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    ASSERT_NE(SceneManager::GetSceneByName("Track"), nullptr);
    EXPECT_TRUE(SceneManager::FindObjectOfType<Finder>()->SawMarkerInAwake);
    // Queued loads run one after another, so the Menu load finishes one step after Track is let
    // through.
    engine.Step();
    EXPECT_TRUE(later->IsDone());
    // Both loads were additive, so Test stays next to Track and Menu.
    EXPECT_EQ(SceneManager::SceneCount(), 3u);
}

TEST_F(SceneManagerTest, UnknownOrFailingScenesAreReported)
{
    ScopedLogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));

    // A registered scene whose build function throws still gives an operation, unlike an unknown
    // name, which gives null. It ends with both IsDone and Failed true, so waiting code is not
    // left hanging.
    auto op = SceneManager::LoadSceneAsync("Broken");
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing table"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Test") << "a failed single load keeps the old scene";
}

TEST_F(SceneManagerTest, AsyncUnloadAndActiveSceneEvents)
{
    SceneManager::LoadScene("Track", LoadSceneMode::Additive);
    std::vector<std::string> changes;
    ScopedSubscription sub = SceneManager::ActiveSceneChanged().SubscribeScoped(
        [&](Scene* previous, Scene& next)
        { changes.push_back((previous ? previous->Name() : "-") + ">" + next.Name()); });
    std::vector<std::string> unloaded;
    ScopedSubscription sub2 =
        SceneManager::SceneUnloaded().SubscribeScoped([&](Scene& s) { unloaded.push_back(s.Name()); });

    auto op = SceneManager::UnloadSceneAsync("Test");
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Test"}));
    // The two literals join into the single entry "->Track". The dash means that previous was
    // null: the old active scene is already gone when the event is raised.
    EXPECT_EQ(changes, (std::vector<std::string>{"-"
                                                 ">Track"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Track");
}

TEST_F(SceneManagerTest, RoutineWaitsForAnAsyncLoad)
{
    struct Host : Component
    {
    };
    auto& host = scene.CreateGameObject("loader").AddComponent<Host>();
    // Loading Menu in single mode removes the Test scene. Without this move the host would go with
    // it, its routine would end, and doneAt would stay 0.
    SceneManager::DontDestroyOnLoad(host.GetGameObject());
    int64_t doneAt = 0;
    host.StartRoutine(
        [](int64_t& at) -> Routine
        {
            co_await WaitFor(SceneManager::LoadSceneAsync("Menu"));
            at = Time::FrameCount();
        }(doneAt));
    engine.RunFrames(3);
    EXPECT_EQ(doneAt, 2) << "loaded at the end of frame 1, seen by the routine on frame 2";
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
}
