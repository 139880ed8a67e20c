/*
 * Covers the life of objects and components: when Awake, OnEnable, Start, the frame calls,
 * OnDisable and OnDestroy run, and how activation, parenting and destruction change that. Most
 * tests attach a Recorder, step the fixture's engine and compare the shared journal, clearing it
 * first where the setup calls would get in the way. Destruction takes effect at the end of a
 * frame, so tests look at references both before and after a step. The later tests cover Ref,
 * component searches, tags and layers.
 */
#include "CoreTestSupport.h"

#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Scene.h"

#include <gtest/gtest.h>

using namespace Runtime;

namespace
{
using Journal = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so each starts with its own journal, a headless
// engine at 1/60 s per frame and an empty "Test" scene.
class LifecycleTest : public ::testing::Test, public CoreTest
{
};

// Asks for the sibling in Awake; only works if the whole tree exists first.
class NeedsSibling : public Component
{
public:
    bool FoundInAwake = false;
    void Awake() override { FoundInAwake = GetComponent<Recorder>() != nullptr; }
};

// Turns itself off from inside the very Update pass that is calling it, so a count above 1 would
// mean that the engine ignored the change.
class SelfDisabler : public Component
{
public:
    int Updates = 0;
    void Update() override
    {
        ++Updates;
        SetEnabled(false);
    }
};

class Spawner : public Component
{
public:
    // Must be set before the first frame, as Update dereferences it without a check.
    std::vector<std::string>* Journal = nullptr;
    void Update() override
    {
        if (Spawned)
            return;
        // Set before adding, so only one Recorder is ever made however many frames run.
        Spawned = true;
        GetGameObject().AddComponent<Recorder>(*Journal, "late");
    }
    bool Spawned = false;
};
} // namespace

TEST_F(LifecycleTest, CallbacksFollowTheFrameOrderAndStartPrecedesFirstUpdate)
{
    auto& go = scene.CreateGameObject("a");
    go.AddComponent<Recorder>(journal);
    // Both calls happen inside AddComponent, before any frame; Start waits for the first frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    journal.clear();
    engine.RunFrames(2); // 1/60 + 1/60 crosses one 0.02 s fixed step in frame 2
    EXPECT_EQ(journal,
              (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    journal.clear();
    Destroy(go);
    EXPECT_TRUE(journal.empty()) << "destroy is deferred";
    engine.Step();
    EXPECT_EQ(journal.back(), "a.OnDestroy");
    EXPECT_EQ(Matching(journal, "OnDisable").size(), 1u);
}

namespace
{
// Defines only some of the per-frame calls, one of them out of reach of the engine's detection.
class LateOnly : public Component
{
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
// Its Update is protected, so code outside the class cannot name it to see whether it is
// overridden. The engine must then call it anyway and not treat it as absent.
class HiddenUpdate : public Component
{
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
// Defines no calls itself; the inherited LateUpdate must still be found.
class DerivedFromLateOnly : public LateOnly
{
};
} // namespace

TEST_F(LifecycleTest, OnlyTheCallsAComponentDefinesAreMade)
{
    auto& go = scene.CreateGameObject("a");
    auto& late = go.AddComponent<LateOnly>();
    auto& hidden = go.AddComponent<HiddenUpdate>();
    auto& derived = go.AddComponent<DerivedFromLateOnly>();
    go.AddComponent<Recorder>(journal);
    engine.RunFrames(3);
    EXPECT_EQ(late.late, 3);
    EXPECT_EQ(hidden.updates, 3);
    EXPECT_EQ(derived.late, 3);
    // The leading dot matters: "Update" alone would also match "a.FixedUpdate" and "a.LateUpdate".
    EXPECT_EQ(Matching(journal, ".Update").size(), 3u);
    // Three frames of 1/60 s make 0.05 s, which holds two whole steps of 0.02 s.
    EXPECT_EQ(Matching(journal, ".FixedUpdate").size(), 2u);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame)
{
    auto& go = scene.CreateGameObject("a");
    go.AddComponent<Spawner>().Journal = &journal;
    engine.Step();
    // A component added during Update awakes at once but gets nothing more in that frame, not even
    // LateUpdate, because its Start has not run.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    engine.Step(); // this frame has a fixed step
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate",
                                "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateHoldsAwakeUntilTheTreeIsBuilt)
{
    NeedsSibling* first = nullptr;
    // Awake is held back until the callback returns the finished tree. Added directly,
    // NeedsSibling would awake before the Recorder existed and find nothing.
    Instantiate(
        [&]() -> GameObject&
        {
            auto& go = scene.CreateGameObject("t");
            first = &go.AddComponent<NeedsSibling>();
            go.AddComponent<Recorder>(journal);
            EXPECT_TRUE(journal.empty());
            return go;
        });
    EXPECT_TRUE(first->FoundInAwake);
    EXPECT_EQ(journal, (Journal{"t.Awake", "t.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled)
{
    auto& go = scene.CreateGameObject("a");
    auto& r = go.AddComponent<Recorder>(journal);
    // The component was enabled when added, so Awake and OnEnable have already run. Disabling it
    // before the first frame holds back only Start and the frame calls.
    r.SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(Matching(journal, "Start").size(), 1u);
    r.SetEnabled(false);
    r.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(Matching(journal, "Start").size(), 1u) << "Start runs once";
    // Once when added and once for each of the two later SetEnabled(true) calls.
    EXPECT_EQ(Matching(journal, "OnEnable").size(), 3u);
}

TEST_F(LifecycleTest, ComponentDisablingItselfStopsUpdating)
{
    auto& s = scene.CreateGameObject("a").AddComponent<SelfDisabler>();
    engine.RunFrames(5);
    EXPECT_EQ(s.Updates, 1);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParentsAndDrivesEnableDisable)
{
    auto& parent = scene.CreateGameObject("p");
    auto& child = scene.CreateGameObject("c");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.AddComponent<Recorder>(journal);
    child.AddComponent<Recorder>(journal);
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    // The parent is told before its child, and both calls happen inside SetActive and not at the
    // next frame.
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));

    // The child is already inactive through its parent, so this changes only its own flag. That
    // flag is what keeps it off when the parent comes back.
    child.SetActive(false);
    journal.clear();
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"p.OnEnable"})) << "child stays inactive by its own flag";
    child.SetActive(true);
    EXPECT_EQ(journal.back(), "c.OnEnable");

    // Reparenting under an inactive object deactivates.
    auto& off = scene.CreateGameObject("off");
    // This object has no recorder, so the next journal entry can only come from the child.
    off.SetActive(false);
    child.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(journal.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation)
{
    auto& go = scene.CreateGameObject("a");
    // Deactivated before the component is added; otherwise Awake would run inside AddComponent.
    go.SetActive(false);
    go.AddComponent<Recorder>(journal);
    engine.Step();
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    // Never-awoken objects get no OnDestroy.
    auto& never = scene.CreateGameObject("never");
    never.SetActive(false);
    never.AddComponent<Recorder>(journal);
    // OnDestroy is paired with Awake: a component that never awoke has nothing to undo and leaves
    // no entry at all.
    Destroy(never);
    engine.Step();
    EXPECT_TRUE(Matching(journal, "never.").empty());
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndNullsRefsAtFrameEnd)
{
    auto& parent = scene.CreateGameObject("p");
    auto& child = scene.CreateGameObject("c");
    child.GetTransform().SetParent(&parent.GetTransform());
    auto& childRecorder = child.AddComponent<Recorder>(journal);
    // Covers the ways to make a Ref: by assignment, by construction and from a Ref to a derived
    // type. All of them must turn null when the object goes.
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorderRef = childRecorder;
    Ref<Component> asBase = recorderRef;

    Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && recorderRef) << "alive until the frame ends";
    EXPECT_TRUE(parent.IsDestroyPending());
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_EQ(asBase, nullptr);
    // Only the parent was passed to Destroy; its child goes with it.
    EXPECT_EQ(journal.back(), "c.OnDestroy");
    EXPECT_EQ(scene.GameObjectCount(), 0u);
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_TRUE(Matching(journal, "c.Update").empty()) << "pending destroys skip the rest of the frame";
}

TEST_F(LifecycleTest, ChildMovedOutOfADoomedTreeSurvives)
{
    auto& parent = scene.CreateGameObject("p");
    auto& saved = scene.CreateGameObject("saved");
    auto& doomed = scene.CreateGameObject("doomed");
    saved.GetTransform().SetParent(&parent.GetTransform());
    doomed.GetTransform().SetParent(&parent.GetTransform());
    doomed.AddComponent<Recorder>(journal);
    saved.AddComponent<Recorder>(journal);
    Ref<GameObject> savedRef = saved;
    // Asked for by itself and again through its parent, it must still get a single OnDestroy.
    Destroy(doomed); // also inside the destroyed tree: ends once
    Destroy(parent);
    // Pending because of its parent, not through a request of its own, so leaving the tree before
    // the frame ends clears it.
    EXPECT_TRUE(saved.IsDestroyPending());
    saved.GetTransform().SetParent(nullptr);
    EXPECT_FALSE(saved.IsDestroyPending());
    engine.Step();
    EXPECT_TRUE(savedRef);
    // It takes part in the very next frame as usual, with no trace of the cancelled destroy.
    EXPECT_EQ(Matching(journal, "saved.Update").size(), 1u);
    EXPECT_EQ(Matching(journal, "doomed.OnDestroy").size(), 1u);
    EXPECT_EQ(scene.GameObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject)
{
    auto& go = scene.CreateGameObject("a");
    auto& r = go.AddComponent<Recorder>(journal);
    Ref<Recorder> ref = r;
    Destroy(r);
    Destroy(r); // twice is harmless
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // The one component left is the Transform.
    EXPECT_EQ(go.ComponentCount(), 1u);
    EXPECT_EQ(Matching(journal, "OnDestroy").size(), 1u);

    ScopedLogCapture capture;
    // The Transform cannot be removed by itself: the request logs an error and leaves it in place.
    // The cast picks the Destroy overload for components.
    Destroy(static_cast<Component&>(go.GetTransform()));
    engine.Step();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Transform"));
    EXPECT_NE(go.GetComponent<Transform>(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime)
{
    auto& go = scene.CreateGameObject("a");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; two more reach about 0.517
    // s. Stopping on either side avoids depending on rounding at exactly 30 frames.
    engine.RunFrames(29);
    EXPECT_TRUE(ref);
    engine.RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefIsNullSafeCopyableAndComparable)
{
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(), nullptr);
    auto& a = scene.CreateGameObject("a");
    Ref<GameObject> r1 = a;
    Ref<GameObject> r2 = r1;
    Ref<GameObject> r3 = std::move(r2);
    EXPECT_TRUE(r1 == r3);
    EXPECT_EQ(r3->Name(), "a");
    // Moving from a Ref leaves it null, and it can be assigned again afterwards.
    EXPECT_FALSE(r2);
    r2 = r3;
    Destroy(a);
    engine.Step();
    // Comparison goes by the object a Ref currently reaches, so two that have lost theirs are
    // equal.
    EXPECT_TRUE(r1 == r2) << "both null now";
    EXPECT_FALSE(r1 || r2 || r3);
}

TEST_F(LifecycleTest, GetComponentFamilySearchesUpAndDownTheHierarchy)
{
    auto& root = scene.CreateGameObject("root");
    auto& mid = scene.CreateGameObject("mid");
    auto& leaf = scene.CreateGameObject("leaf");
    mid.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&mid.GetTransform());
    auto& rootRec = root.AddComponent<Recorder>(journal);
    auto& leafRec = leaf.AddComponent<Recorder>(journal);
    // A second component of the same type on one object: single searches return the first one
    // added, while the plural ones return both.
    leaf.AddComponent<Recorder>(journal, "second");

    EXPECT_EQ(mid.GetComponent<Recorder>(), nullptr);
    // `mid` has no Recorder of its own, so the search goes on to its parent; the search below goes
    // down to `leaf`.
    EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &rootRec);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), &leafRec);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 3u);
    EXPECT_EQ(leaf.GetComponents<Recorder>().size(), 2u);
    // The Transform is the object's first component, so asking for the base type returns it.
    EXPECT_EQ(leaf.GetComponent<Component>(), &leaf.GetTransform()) << "dynamic_cast finds bases";
    EXPECT_EQ(leafRec.GetComponent<Transform>(), &leaf.GetTransform());

    // Searches down the tree skip inactive objects unless told otherwise, which leaves only the
    // root's recorder of the three.
    leaf.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, TagsLayersAndNamesOfComponents)
{
    auto& go = scene.CreateGameObject("car");
    EXPECT_EQ(go.Tag(), "Untagged");
    go.SetTag("Player");
    go.SetLayer(8);
    auto& r = go.AddComponent<Recorder>(journal);
    // Tag and name are asked of the component but answered from its object.
    EXPECT_TRUE(r.CompareTag("Player"));
    EXPECT_EQ(r.Name(), "car");
    ScopedLogCapture capture;
    // One past the last layer: the call is refused with an error, and the earlier value of 8
    // stays.
    go.SetLayer(32);
    EXPECT_EQ(go.Layer(), 8);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "outside 0..31"));
    // Objects and components both have instance ids, and the two must differ even for a component
    // and its own object.
    EXPECT_NE(go.InstanceId(), r.InstanceId());
}
