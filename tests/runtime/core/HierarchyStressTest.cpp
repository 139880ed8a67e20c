/*
 * Makes random changes to scenes, objects and components, both between frames and from callbacks
 * inside them, and checks after each frame that the world is still consistent. Chaos holds the
 * random generator and a list of references to the objects made, and Agent components call back
 * into it from their callbacks and routines. After a step, emptied references are dropped, and the
 * list must then match the objects the scenes report. Chaos has to outlive the engine, because
 * shutdown still runs agent callbacks.
 */
#include "CoreTestSupport.h"

#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"

#include <gtest/gtest.h>

#include <random>

using namespace Runtime;

namespace
{
// Performs random structural changes from inside the frame (Update, OnDisable, OnDestroy, routines),
// where the engine is iterating the very lists being changed.
struct Chaos
{
    explicit Chaos(unsigned seed) : rng(seed) {}
    std::mt19937 rng;
    std::vector<Ref<GameObject>> objects;

    // Returns 0 to n - 1, so n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Gives null when the list is empty or the chosen object has already been destroyed, so
    // callers check the result.
    GameObject* Any()
    {
        if (objects.empty())
            return nullptr;
        return objects[static_cast<size_t>(Pick(static_cast<int>(objects.size())))].Get();
    }
    void Act(int budget);
};

// Carries the changes into the frame. Acting from OnDisable and OnDestroy makes changes happen in
// the middle of other changes; the one-in-four chance keeps such chains short.
class Agent : public Component
{
public:
    explicit Agent(Chaos& chaos) : _chaos(chaos) {}
    void Update() override { _chaos.Act(1); }
    void LateUpdate() override
    {
        if (_chaos.Pick(8) == 0)
            StartRoutine(Wander(_chaos));
    }
    void OnDisable() override
    {
        if (_chaos.Pick(4) == 0)
            _chaos.Act(1);
    }
    void OnDestroy() override
    {
        if (_chaos.Pick(4) == 0)
            _chaos.Act(1);
    }

private:
    // Static, so the body uses no agent state, only the Chaos that outlives the engine. The two
    // waits put one change in a later frame and another after some scaled or real time has passed.
    static Routine Wander(Chaos& chaos)
    {
        co_await NextFrame();
        chaos.Act(1);
        co_await Wait(0.05f);
        chaos.Act(1);
    }
    Chaos& _chaos;
};

void Chaos::Act(int budget)
{
    for (int i = 0; i < budget; ++i)
    {
        // Both picks may be null or the same object, so each case checks for what it needs.
        GameObject* a = Any();
        GameObject* b = Any();
        switch (Pick(11))
        {
        case 9:
            // Loads in one case of three, unloads in another third (2/3 x 1/2) and otherwise does
            // nothing.
            if (Pick(3) == 0)
                SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
            else if (Pick(2) == 0)
                SceneManager::UnloadScene("Extra");
            break;
        case 10:
            if (a && Pick(4) == 0)
                SceneManager::DontDestroyOnLoad(*a);
            break;
        // Two of the eleven values create objects, to make up for those that get destroyed. The
        // limit of 200 stops creation here, though loading "Extra" can still add more.
        case 0:
        case 1:
            // Looked up each time: during shutdown the scene is gone.
            if (Scene* scene = SceneManager::GetSceneByName("Chaos"); scene && objects.size() < 200)
            {
                auto& go = scene->CreateGameObject("n");
                objects.emplace_back(go);
                if (Pick(2) == 0)
                    go.AddComponent<Agent>(*this);
                if (b && Pick(2) == 0)
                    go.GetTransform().SetParent(&b->GetTransform(), Pick(2) == 0);
            }
            break;
        case 2:
            if (a)
                Destroy(*a);
            break;
        case 3:
            // `b` may be `a` itself or lie below it. Such a cycle is asked for on purpose and must
            // be refused.
            if (a && b)
                a->GetTransform().SetParent(Pick(3) == 0 ? nullptr : &b->GetTransform(), Pick(2) == 0);
            break;
        case 4:
            if (a)
                a->SetActive(!a->ActiveSelf());
            break;
        case 5:
            if (a)
            {
                if (auto* agent = a->GetComponent<Agent>())
                    agent->SetEnabled(!agent->Enabled());
            }
            break;
        case 6:
            if (a)
            {
                if (auto* agent = a->GetComponent<Agent>(); agent && Pick(2) == 0)
                    Destroy(*agent);
                else
                    a->AddComponent<Agent>(*this);
            }
            break;
        case 7:
            if (a)
                a->GetTransform().SetLocalPosition({1, 0, 0});
            if (b)
                (void)b->GetTransform().Position();
            break;
        case 8:
            if (a && b && a != b)
                a->GetTransform().SetSiblingIndex(Pick(4));
            break;
        }
    }
}

// Works out the active state afresh from the flags on the object and its ancestors, to compare
// with what the engine keeps. One inactive ancestor is enough to make the answer false.
bool ExpectedActive(const GameObject& go)
{
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent())
    {
        if (!t->GetGameObject().ActiveSelf())
            return false;
    }
    return true;
}
} // namespace

class HierarchyStress : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(HierarchyStress, RandomChangesInsideAndOutsideFramesKeepTheWorldConsistent)
{
    ScopedLogCapture quiet;  // refused cycles and reparenting are logged: expected here
    Chaos chaos(GetParam()); // outlives the engine, whose shutdown still calls into it
    Engine engine;
    SceneManager::CreateScene("Chaos");
    SceneManager::Register("Extra",
                           [&](Scene& extra)
                           {
                               for (int i = 0; i < 3; ++i)
                               {
                                   auto& go = extra.CreateGameObject("extra");
                                   go.AddComponent<Agent>(chaos);
                                   // Objects of the loaded scene go on the same list; without this
                                   // the count check would fail as soon as the scene loaded.
                                   chaos.objects.emplace_back(go);
                               }
                           });
    for (int frame = 0; frame < 400; ++frame)
    {
        chaos.Act(3);
        engine.Step();
        // Destroyed objects leave empty references, and these must go before the list size can
        // stand for the number of living objects.
        std::erase_if(chaos.objects, [](const Ref<GameObject>& r) { return !r; });

        size_t counted = 0;
        SceneManager::ForEachGameObject(
            [&](GameObject& go)
            {
                ++counted;
                EXPECT_EQ(go.ActiveInHierarchy(), ExpectedActive(go));
                EXPECT_FALSE(go.IsDestroyPending()) << "every asked destroy ran at frame end";
                // Starts at 1 because slot 0 holds the Transform.
                for (size_t i = 1; i < go.ComponentCount(); ++i)
                {
                    const Component& c = go.ComponentAt(i);
                    EXPECT_EQ(c.IsActiveAndEnabled(), c.Enabled() && go.ActiveInHierarchy());
                }
                if (Transform* parent = go.GetTransform().Parent())
                {
                    EXPECT_EQ(&parent->GetGameObject().GetScene(), &go.GetScene());
                }
                return true;
            });
        // An assertion that ends the test, since after one mismatch the later frames would only
        // repeat it.
        ASSERT_EQ(counted, chaos.objects.size()) << "frame " << frame;
    }
    // Teardown with routines suspended, callbacks still acting and objects everywhere.
    engine.Shutdown();
    EXPECT_EQ(SceneManager::SceneCount(), 0u);
    // The registered builder captures the local `chaos` by reference, so it must not stay
    // registered after this test.
    SceneManager::Unregister("Extra");
}

// A fixed seed repeats the same mt19937 sequence, which lets a failure be run again. The mapping
// by uniform_int_distribution can differ between standard libraries.
INSTANTIATE_TEST_SUITE_P(Seeds, HierarchyStress, ::testing::Values(1u, 2u, 3u, 12345u));
