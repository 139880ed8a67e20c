/*
 * Drives a Builder through scene components and checks the order in which its entries are
 * injected, started, completed and unloaded. Entries and the builder's completion callbacks write
 * to one journal held by the fixture, so a single comparison covers a whole sequence. A test
 * creates its entries first, then the builder that receives them, and starts the build by hand or
 * by running a frame. Some entries complete inside Initialize, others when the test says so, which
 * lets progress be sampled while the build is still running.
 */
#include "CoreSceneFixture.h"

#include "game/core/architecture/BuilderEntry.h"
#include "game/core/common/Builder.h"
#include "game/core/common/Constructor.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

using namespace Hollowpine::Core::Architecture;
using namespace Hollowpine::Core::Common;

namespace
{
using Journal = std::vector<std::string>;

class RegisterEntry : public BuilderEntry
{
public:
    explicit RegisterEntry(Journal& journal) : _journal(journal) {}
    void Initialize() override
    {
        _journal.push_back("Register.Initialize");
        // The value is registered before Initialized() reports the entry as done, since a
        // dependant may be injected and started from that moment.
        Container().Set<int>(42, "Answer");
        Initialized();
    }
    void Deinitialize() override { Deinitialized(); }

private:
    Journal& _journal;
};

class ConsumerEntry : public BuilderEntry
{
public:
    explicit ConsumerEntry(Journal& journal) : _journal(journal) {}
    void Initialize() override
    {
        _journal.push_back("Consumer.Initialize answer=" + std::to_string(_answer));
        Initialized();
    }
    void Deinitialize() override { Deinitialized(); }

    const InitializeRequire* GetInitializeRequire() const override
    {
        // Static, because callers receive a pointer that must stay valid after the return. The
        // requirement holds ConsumerEntry back until RegisterEntry is done.
        static const InitializeRequire table = InitializeRequire::Of<ConsumerEntry, RegisterEntry>();
        return &table;
    }
    const MemberTable& GetMemberTable() const override
    {
        // Ties _answer to the int registered under the ID "Answer"; the journal line in Initialize
        // shows whether it arrived in time.
        static const MemberTable table = MemberTable::Of<ConsumerEntry>(
            {Field("_answer", &ConsumerEntry::_answer, MemberAccess::Private, InjectAttribute("Answer"))});
        return table;
    }

private:
    Journal& _journal;
    int _answer = 0;
};

class ProgressEntry : public BuilderEntry, public IProgressable
{
public:
    // Reports nothing, so the entry stays in progress until a test calls Initialized(), which the
    // using-declaration below makes public.
    void Initialize() override {}
    void Deinitialize() override { Deinitialized(); }
    float Progress() const override { return _progress; }
    void SetProgress(float progress) override
    {
        // Stored before the event is raised, so a listener that reads Progress() gets the new
        // value.
        _progress = progress;
        OnProgressChanged.Raise(*this, ProgressChangedEventArgs(progress));
    }
    using BuilderEntry::Initialized;

private:
    float _progress = 0.0f;
};

class BuilderTest : public CoreSceneTest
{
protected:
    template <class T, class... Args> T& Entry(Args&&... args)
    {
        T& entry = scene.CreateGameObject("Entry").AddComponent<T>(std::forward<Args>(args)...);
        // Keeps creation order, which is the order the builder is given. Entries are therefore
        // created before MakeBuilder is called.
        steps.emplace_back(&entry);
        return entry;
    }
    Builder& MakeBuilder()
    {
        Builder& builder = scene.CreateGameObject("Builder").AddComponent<Builder>(steps, false);
        builder.OnBuilded.Subscribe([this] { journal.push_back("OnBuilded"); });
        // Separate from OnBuilded: when a Constructor drives the builder, the last test expects
        // OnBuilded to fire but "Completed" to be absent.
        builder.SetCompleted([this] { journal.push_back("Completed"); });
        return builder;
    }

    Journal journal;
    std::vector<Runtime::Ref<Runtime::Component>> steps;
};
} // namespace

TEST_F(BuilderTest, AnEmptyBuilderCompletesWithinBuild)
{
    Builder& builder = MakeBuilder();
    builder.Build();
    EXPECT_EQ(journal, (Journal{"OnBuilded", "Completed"}));
    EXPECT_TRUE(builder.Initialized());
    // Building again once built must not fire either callback a second time, so the journal stays
    // at two lines.
    builder.Build();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(BuilderTest, EntriesShareTheSceneContainerAndAreInjectedBeforeTheyStart)
{
    // Listed ahead of the entry it depends on, so the expected order can come from the requirement
    // and not from the list.
    Entry<ConsumerEntry>(journal);
    Entry<RegisterEntry>(journal);
    Builder& builder = MakeBuilder();
    EXPECT_EQ(IOCContainer::Global(), builder.GetIOCContainer());
    builder.BuildOnStart = true;
    engine.RunFrames(1);
    EXPECT_EQ(journal,
              (Journal{"Register.Initialize", "Consumer.Initialize answer=42", "OnBuilded", "Completed"}));

    bool unloaded = false;
    builder.OnUnloaded.Subscribe([&] { unloaded = true; });
    // Both entries report their shutdown inside Deinitialize, so the unload is finished when this
    // call returns.
    builder.Unload();
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(builder.Initialized());
}

TEST_F(BuilderTest, AMissingRegistrationKeepsTheEntryFromStarting)
{
    Entry<ConsumerEntry>(journal);
    Builder& builder = MakeBuilder();
    Runtime::ScopedLogCapture capture;
    // With no RegisterEntry nothing supplies "Answer"; injection fails before Initialize, which is
    // why the journal stays empty.
    builder.Build();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(capture.Contains(Runtime::LogLevel::Error, "IOC missing instance for type: int ID:Answer"));
    EXPECT_FALSE(builder.Initialized());
}

TEST_F(BuilderTest, ProgressIsTheMeanOfTheReportingEntries)
{
    ProgressEntry& half = Entry<ProgressEntry>();
    ProgressEntry& full = Entry<ProgressEntry>();
    Entry<RegisterEntry>(journal); // reports no progress: does not count
    Builder& builder = MakeBuilder();
    std::vector<float> reported;
    builder.OnProgressChanged.Subscribe([&](IProgressable&, const ProgressChangedEventArgs& args)
                                        { reported.push_back(args.Progress); });
    builder.Build();
    half.SetProgress(0.5f);
    full.SetProgress(1.0f);
    // (0.5 + 1.0) / 2 = 0.75; counting RegisterEntry as a third reporter at 0 would give 0.5.
    EXPECT_FLOAT_EQ(builder.Progress(), 0.75f);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported[1], 0.75f);

    half.Initialized();
    full.Initialized();
    EXPECT_EQ(journal.back(), "Completed");
    builder.Unload(); // every step back to 0, the builder reports 0 at the end
    EXPECT_FLOAT_EQ(reported.back(), 0.0f);
    EXPECT_FLOAT_EQ(builder.Progress(), 0.0f);
}

TEST_F(BuilderTest, ConstructorBuildsThroughTheDirectorAndForwardsProgress)
{
    ProgressEntry& step = Entry<ProgressEntry>();
    Builder& builder = MakeBuilder();
    auto& constructor = scene.CreateGameObject("Constructor")
                            .AddComponent<Constructor>(Runtime::Ref<Builder>(&builder), true);
    std::vector<float> forwarded;
    constructor.ProgressChangedEvent().Subscribe([&](float progress, const std::string&)
                                                 { forwarded.push_back(progress); });
    constructor.ConstructedEvent().Subscribe([&] { journal.push_back("Constructed"); });
    // The test never calls Build() itself; the frame sets the build going, so the subscriptions
    // have to be in place by now.
    engine.RunFrames(1);
    step.SetProgress(1.0f);
    step.Initialized();
    EXPECT_EQ(forwarded, std::vector<float>{1.0f});
    EXPECT_EQ(journal, (Journal{"OnBuilded", "Constructed"}));
}
