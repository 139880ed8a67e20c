/*
 * Checks how InitializableCollection starts steps once their prerequisites are done and stops them
 * in the reverse order of completion. The sample steps write their calls to a journal and raise
 * events to report completion, shutdown or failure; the collection reacts to those events, so one
 * step's report can start or stop others inside the same call. Requirements are declared by type,
 * either a step class or an interface. The fixture adds the collection's own completion and unload
 * to the same journal, and collects its error lines separately.
 */
#include "CoreSceneFixture.h"

#include "game/core/architecture/InitializableCollection.h"
#include "game/core/architecture/MemberTable.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

using namespace Hollowpine::Core::Architecture;

namespace
{
using Journal = std::vector<std::string>;

// A step that completes when told (or inside Initialize), and reports its shutdown unless silent.
class Step : public IInitializableAsync
{
public:
    Step(std::string name, Journal& journal) : Name(std::move(name)), _journal(journal) {}

    void Initialize() override
    {
        // Written before completing, because Complete() can start other steps inside this call and
        // their lines must come after this one.
        _journal.push_back(Name + ".Initialize");
        if (CompleteAtOnce)
            Complete();
    }
    void Deinitialize() override
    {
        _journal.push_back(Name + ".Deinitialize");
        // Throws before the event is raised, so in this case the collection gets an exception in
        // place of a shutdown report.
        if (ThrowOnDeinitialize)
            throw std::runtime_error("cannot stop " + Name);
        if (!SilentShutdown)
            OnDeinitialized.Raise(*this);
    }
    void Complete() { OnInitialized.Raise(*this); }

    std::string Name;
    bool CompleteAtOnce = false;
    bool SilentShutdown = false;
    bool ThrowOnDeinitialize = false;

private:
    Journal& _journal;
};

// Makes a step that waits for the listed types. The table also names the class that declares it,
// which is how a table merely inherited by a subclass can be told apart.
template <class... Required> class StepRequiring : public Step
{
public:
    using Step::Step;
    const InitializeRequire* GetInitializeRequire() const override
    {
        static const InitializeRequire table = InitializeRequire::Of<StepRequiring, Required...>();
        return &table;
    }
};

class IMapProvider
{
public:
    virtual ~IMapProvider() = default;
};
class MapStep : public Step, public IMapProvider
{
public:
    using Step::Step;
};
// No step in these tests implements it, so it stands for a requirement that nothing in the list
// can meet.
class Unused
{
public:
    virtual ~Unused() = default;
};

// Declares no table of its own: the base's prerequisite does not count.
class InheritsRequirement : public StepRequiring<MapStep>
{
public:
    using StepRequiring::StepRequiring;
};

// Its sole candidate is the step itself, which cannot be done before it has started.
class SelfRequiring : public Step
{
public:
    using Step::Step;
    const InitializeRequire* GetInitializeRequire() const override
    {
        static const InitializeRequire table = InitializeRequire::Of<SelfRequiring, SelfRequiring>();
        return &table;
    }
};
class CycleB;
class CycleA : public Step
{
public:
    using Step::Step;
    const InitializeRequire* GetInitializeRequire() const override;
};
class CycleB : public Step
{
public:
    using Step::Step;
    const InitializeRequire* GetInitializeRequire() const override
    {
        static const InitializeRequire table = InitializeRequire::Of<CycleB, CycleA>();
        return &table;
    }
};
// Defined after CycleB so that the class is complete when it is named as a requirement.
const InitializeRequire* CycleA::GetInitializeRequire() const
{
    static const InitializeRequire table = InitializeRequire::Of<CycleA, CycleB>();
    return &table;
}

// Takes the done MapStep through an [Inject] property before it starts.
class NeedsMap : public Step, public IHasMemberTable
{
public:
    using Step::Step;
    const InitializeRequire* GetInitializeRequire() const override
    {
        static const InitializeRequire table = InitializeRequire::Of<NeedsMap, MapStep>();
        return &table;
    }
    MapStep* GetMap() const { return _map; }
    void SetMap(MapStep* map) { _map = map; }
    Step* GetOther() const { return _other; }
    void SetOther(Step* other) { _other = other; }
    void Initialize() override
    {
        // Taken before the base call, so it records what was injected at the moment of starting
        // and not something set later.
        SeenMap = _map;
        Step::Initialize();
    }
    const MemberTable& GetMemberTable() const override
    {
        static const MemberTable table = MemberTable::Of<NeedsMap>({
            Property("Map", &NeedsMap::GetMap, &NeedsMap::SetMap, InjectAttribute()),
            Property("Other", &NeedsMap::GetOther, &NeedsMap::SetOther), // not marked
        });
        return table;
    }
    MapStep* SeenMap = nullptr;

private:
    MapStep* _map = nullptr;
    Step* _other = nullptr;
};

class CollectionTest : public CoreSceneTest
{
protected:
    // The callbacks write into the journals, which are declared ahead of the collection and so are
    // destroyed after it.
    CollectionTest()
    {
        collection.OnInitialized.Subscribe([this](IInitializableAsync&) { journal.push_back("Completed"); });
        collection.OnDeinitialized.Subscribe([this](IInitializableAsync&) { journal.push_back("Unloaded"); });
        collection.LogError = [this](const std::string& line) { errors.push_back(line); };
    }

    Journal journal;
    Journal errors;
    InitializableCollection collection;
};
} // namespace

TEST_F(CollectionTest, OnePassStartsEveryFreeStepInListOrder)
{
    Step a("A", journal), b("B", journal), c("C", journal);
    for (Step* step : {&a, &b, &c})
        collection.Add(*step);
    collection.Add(b); // already held: ignored
    collection.Initialize();
    EXPECT_EQ(journal, (Journal{"A.Initialize", "B.Initialize", "C.Initialize"}));
    EXPECT_EQ(collection.InProgress().size(), 3u);

    b.Complete();
    c.Complete();
    EXPECT_EQ(journal.back(), "C.Initialize");
    a.Complete();
    EXPECT_EQ(journal.back(), "Completed");
    // The stack follows completion (B, C, A), not the list (A, B, C); unloading depends on this
    // order.
    EXPECT_EQ(collection.InitializedStack(), (std::vector<IInitializableAsync*>{&b, &c, &a}));
}

TEST_F(CollectionTest, PrerequisitesHoldAStepUntilTheyAreDone)
{
    MapStep map("Map", journal);
    StepRequiring<MapStep> byClass("ByClass", journal);
    StepRequiring<IMapProvider> byInterface("ByInterface", journal);
    StepRequiring<Unused> missingType("MissingType", journal);
    InheritsRequirement inherited("Inherited", journal);
    // Listed before what it needs: the list order does not matter.
    collection.Add(byClass);
    collection.Add(byInterface);
    collection.Add(map);
    collection.Add(missingType);
    collection.Add(inherited);

    collection.Initialize();
    // The two steps that need a map wait. A requirement that no listed step matches does not
    // block, and neither does one inherited from a base class.
    EXPECT_EQ(journal, (Journal{"Map.Initialize", "MissingType.Initialize", "Inherited.Initialize"}));
    journal.clear();
    map.Complete();
    // Both dependants start inside map.Complete(), in list order, without another call to
    // Initialize().
    EXPECT_EQ(journal, (Journal{"ByClass.Initialize", "ByInterface.Initialize"}));
    EXPECT_EQ(collection.Get<IMapProvider>(), &map);
}

TEST_F(CollectionTest, InjectPropertiesAreFilledFromDoneStepsBeforeAStepStarts)
{
    MapStep map("Map", journal);
    NeedsMap needs("Needs", journal);
    Step other("Other", journal);
    other.CompleteAtOnce = true;
    collection.Add(other);
    collection.Add(needs);
    collection.Add(map);
    collection.Initialize();
    map.Complete();
    EXPECT_EQ(needs.SeenMap, &map);
    // A finished Step was there to be injected, so null shows that the missing inject mark kept
    // the property untouched.
    EXPECT_EQ(needs.GetOther(), nullptr);
}

TEST_F(CollectionTest, AStepCompletingInsideInitializeLetsDependantsStartInTheSameCall)
{
    Step first("First", journal);
    first.CompleteAtOnce = true;
    // Third is a Step too, but it need not be done: one finished match is enough, so Second starts
    // ahead of Third by its place in the list.
    StepRequiring<Step> second("Second", journal); // requires any Step: the first one
    second.CompleteAtOnce = true;
    Step third("Third", journal);
    third.CompleteAtOnce = true;
    collection.Add(second);
    collection.Add(first);
    collection.Add(third);

    collection.Initialize();
    // Second is visited first and waits; First's completion runs a nested pass that starts it (one
    // done Step is enough), and so on; the outer pass then finds nothing left waiting.
    EXPECT_EQ(journal, (Journal{"First.Initialize", "Second.Initialize", "Third.Initialize", "Completed"}));
    EXPECT_EQ(collection.Done().size(), 3u);
}

TEST_F(CollectionTest, ASecondInitializeWhileRunningStartsNothingTwice)
{
    Step a("A", journal);
    StepRequiring<Step> b("B", journal);
    collection.Add(a);
    collection.Add(b);
    collection.Initialize();
    // A is in progress and B still waits for it, so a repeated call must neither restart A nor let
    // B through early.
    collection.Initialize();
    EXPECT_EQ(journal, (Journal{"A.Initialize"}));
    a.Complete();
    b.Complete();
    EXPECT_EQ(journal, (Journal{"A.Initialize", "B.Initialize", "Completed"}));
}

TEST_F(CollectionTest, CyclesAndSelfRequirementsNeverStart)
{
    CycleA a("CycleA", journal);
    CycleB b("CycleB", journal);
    SelfRequiring self("Self", journal);
    Step free("Free", journal);
    free.CompleteAtOnce = true;
    for (Step* step : std::initializer_list<Step*>{&a, &b, &self, &free})
        collection.Add(*step);
    collection.Initialize();
    engine.RunFrames(3);
    // Free completes, but the collection does not: "Completed" is absent because three steps still
    // wait. Running frames does not release them either.
    EXPECT_EQ(journal, (Journal{"Free.Initialize"}));
    EXPECT_EQ(collection.Waiting().size(), 3u);
}

TEST_F(CollectionTest, UnloadGoesInReverseCompletionOrderAndHaltsOnASilentStep)
{
    Step a("A", journal), b("B", journal), c("C", journal);
    for (Step* step : {&a, &b, &c})
        collection.Add(*step);
    collection.Initialize();
    b.Complete();
    a.Complete();
    c.Complete();
    a.SilentShutdown = true;
    journal.clear();

    collection.Deinitialize();
    // Completion order was B, A, C, so C stops first. A gives no report and the unload halts
    // there, before B is asked; C alone is back among the waiting steps.
    EXPECT_EQ(journal, (Journal{"C.Deinitialize", "A.Deinitialize"}));
    EXPECT_EQ(collection.Waiting(), (std::vector<IInitializableAsync*>{&c}));

    // Once the silent step reports, the unload resumes; afterwards every step waits again.
    a.OnDeinitialized.Raise(a);
    EXPECT_EQ(journal, (Journal{"C.Deinitialize", "A.Deinitialize", "B.Deinitialize", "Unloaded"}));
    EXPECT_EQ(collection.Waiting().size(), 3u);
    journal.clear();
    collection.Initialize();
    // The steps wait in the order they were unloaded, so the second start runs C, A, B and not the
    // original A, B, C.
    EXPECT_EQ(journal, (Journal{"C.Initialize", "A.Initialize", "B.Initialize"}));
}

TEST_F(CollectionTest, AnErrorStoppingAStepStillInProgressIsLoggedAndTheUnloadGoesOn)
{
    Step done("Done", journal), running("Running", journal);
    // This step has not completed, so it is not on the initialized stack; the unload has to stop
    // it as well as the finished one.
    running.ThrowOnDeinitialize = true;
    collection.Add(done);
    collection.Add(running);
    collection.Initialize();
    done.Complete();

    collection.Deinitialize();
    EXPECT_EQ(journal.back(), "Unloaded");
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests for a prefix: the message must begin with this text, and what
    // follows the newline is left open.
    EXPECT_EQ(errors[0].rfind("Exception in deinitialization process: cannot stop Running\n", 0), 0u);
}

TEST_F(CollectionTest, AFailureStopsFurtherStartsAndIsPassedOn)
{
    Step a("A", journal), c("C", journal);
    StepRequiring<Step> b("B", journal);
    collection.Add(a);
    collection.Add(b);
    collection.Add(c);
    std::string failure;
    collection.OnInitializeFailed.Subscribe(
        [&](IInitializableAsync& sender, const InitializableFailedEventArgs& args)
        { failure = (&sender == &collection ? "collection: " : "") + args.Message; });
    collection.Initialize();
    a.OnInitializeFailed.Raise(a, InitializableFailedEventArgs{"no track"});
    // The collection raises its own event with itself as sender and passes the step's message on
    // unchanged.
    EXPECT_EQ(failure, "collection: no track");
    // B is dropped from the waiting list. C's later completion would otherwise meet its
    // requirement and start it.
    EXPECT_TRUE(collection.Waiting().empty());
    // C runs on and completes; B never starts and, with A still in progress, nothing completes.
    c.Complete();
    EXPECT_EQ(journal, (Journal{"A.Initialize", "C.Initialize"}));
}

TEST_F(CollectionTest, DebugLinesNameEachStep)
{
    collection.DEBUG = true;
    Journal lines;
    // Attached before the step is added, so the lines are captured from the first state change on.
    collection.Log = [&](const std::string& line) { lines.push_back(line); };
    Step a("A", journal);
    collection.Add(a);
    collection.Initialize();
    a.Complete();
    // The lines carry the class name and not the step's own Name, "A".
    const std::string text = TypeName<Step>();
    EXPECT_EQ(lines, (Journal{text + " waiting", text + " in progress", text + " done",
                              text + " add to initialized stack", "InitializableCollection.Initialized()"}));
}
