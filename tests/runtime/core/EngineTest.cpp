/*
 * Pins down what one engine frame does: the order of system and component callbacks, the headless
 * and wall clocks, quitting, and several engines alive at once. The tests add small spies that
 * write to a journal or a counter, run a known number of frames and compare the result. Journals
 * that components and systems write to are declared before the engine, because its shutdown still
 * calls OnDisable, OnDestroy and OnShutdown. The last test covers layer names and needs no engine.
 */
#include "CoreTestSupport.h"

#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace Runtime;

namespace
{
using Journal = std::vector<std::string>;

// Journals the system callbacks with a "sys." prefix. Sharing the journal with Recorder puts both
// kinds of call in one sequence, so their relative order can be compared.
class SystemSpy : public IEngineSystem
{
public:
    explicit SystemSpy(Journal& journal) : _journal(journal) {}
    void OnStart(Engine&) override { _journal.push_back("sys.Start"); }
    void OnFrameBegin() override { _journal.push_back("sys.FrameBegin"); }
    void OnFixedStep(float dt) override
    {
        _journal.push_back("sys.FixedStep");
        lastDt = dt;
    }
    void OnAfterFixedStep() override { _journal.push_back("sys.AfterFixedStep"); }
    void OnUpdate() override { _journal.push_back("sys.Update"); }
    void OnLateUpdate() override { _journal.push_back("sys.LateUpdate"); }
    void OnRender() override { _journal.push_back("sys.Render"); }
    void OnFrameEnd() override { _journal.push_back("sys.FrameEnd"); }
    void OnShutdown() override { _journal.push_back("sys.Shutdown"); }
    float lastDt = 0;

private:
    Journal& _journal;
};

class Quitter : public Component
{
public:
    // Compared with Time::FrameCount, which is 1 during the first frame, so the default of 0 never
    // quits.
    int AtFrame = 0;
    void Update() override
    {
        if (Time::FrameCount() == AtFrame)
            Engine::Quit();
    }
};
// A picture-only component: counts its frame calls and its routine's resumptions.
class Glow : public Component
{
public:
    // Marks the type as picture-only. With updateVisuals off the engine skips its Update and
    // LateUpdate, while Start and its routines still run.
    static constexpr bool VisualOnly = true;
    int Started = 0, Frames = 0, Resumed = 0;
    void Start() override
    {
        ++Started;
        StartRoutine(Pulse());
    }
    void Update() override { ++Frames; }
    void LateUpdate() override { ++Frames; }

private:
    Routine Pulse()
    {
        for (;;)
        {
            // Counts the pass up to the first wait as well as the later resumptions, which is why
            // the test asks for at least 3 and not an exact number.
            ++Resumed;
            co_await NextFrame();
        }
    }
};
} // namespace

TEST(Engine, PictureOnlyComponentsRestWhenVisualsAreOff)
{
    for (const bool visuals : {true, false})
    {
        Engine engine(EngineOptions{.headless = true, .updateVisuals = visuals});
        auto& go = SceneManager::CreateScene("S").CreateGameObject("glow");
        Glow& glow = go.AddComponent<Glow>();
        engine.RunFrames(3);
        EXPECT_EQ(glow.Started, 1) << visuals;
        // Three frames with Update and LateUpdate in each give 6.
        EXPECT_EQ(glow.Frames, visuals ? 6 : 0);
        EXPECT_GE(glow.Resumed, 3) << "routines run either way";
    }
}

TEST(Engine, FrameRunsSystemsAndComponentsInOrder)
{
    Journal journal;
    Engine engine;
    auto& spy = engine.AddSystem<SystemSpy>(journal);
    EXPECT_EQ(engine.GetSystem<SystemSpy>(), &spy);
    auto& go = SceneManager::CreateScene("S").CreateGameObject("c");
    go.AddComponent<Recorder>(journal);
    // Drops Awake and OnEnable, which ran inside AddComponent. "sys.Start" still appears below, so
    // a system starts with the first frame and not when it is added.
    journal.clear();
    engine.RunFrames(2);
    // In each phase the components go before the system. The first frame's time is short of the
    // 0.02 s step, so the fixed calls appear only in the second frame, ahead of Update.
    EXPECT_EQ(journal,
              (Journal{"sys.Start", "sys.FrameBegin", "c.Start", "c.Update", "sys.Update", "c.LateUpdate",
                       "sys.LateUpdate", "sys.Render", "sys.FrameEnd", "sys.FrameBegin", "c.FixedUpdate",
                       "sys.FixedStep", "sys.AfterFixedStep", "c.Update", "sys.Update", "c.LateUpdate",
                       "sys.LateUpdate", "sys.Render", "sys.FrameEnd"}));
    EXPECT_FLOAT_EQ(spy.lastDt, 0.02f);
    journal.clear();
    engine.Shutdown();
    // Objects are torn down before systems, so a component's OnDestroy can still count on systems
    // that have not shut down.
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy", "sys.Shutdown"}));
}

TEST(Engine, EndOfFrameRoutinesResumeAfterRendering)
{
    struct Host : Component
    {
    };
    Journal journal;
    Engine engine;
    engine.AddSystem<SystemSpy>(journal);
    auto& host = SceneManager::CreateScene("S").CreateGameObject("h").AddComponent<Host>();
    // The journal is a parameter and not a capture: the coroutine keeps its parameters, but the
    // temporary lambda that would hold the captures is gone by the first resumption.
    host.StartRoutine(
        [](Journal& j) -> Routine
        {
            co_await WaitEndOfFrame();
            j.push_back("eof1");
            co_await WaitEndOfFrame(); // asked during the pass: the next frame's
            j.push_back("eof2");
        }(journal));
    engine.RunFrames(2);
    std::vector<std::string> order;
    for (const auto& entry : journal)
    {
        if (entry == "sys.Render" || entry.starts_with("eof") || entry == "sys.FrameEnd")
            order.push_back(entry);
    }
    // The second wait is asked for during the end-of-frame pass itself. Had it been served in that
    // same pass, "eof2" would come before the first "sys.FrameEnd".
    EXPECT_EQ(order, (Journal{"sys.Render", "eof1", "sys.FrameEnd", "sys.Render", "eof2", "sys.FrameEnd"}));
}

TEST(Engine, HeadlessClockIsExactAndFixedStepsFollowScaledTime)
{
    struct Counter : Component
    {
        int fixed = 0;
        float fixedDelta = 0;
        double fixedSeconds = 0;
        void FixedUpdate() override
        {
            // Inside FixedUpdate the Time calls report the fixed clock, so DeltaTime is the 0.02 s
            // step and not the 0.01 s frame.
            ++fixed;
            fixedDelta = Time::DeltaTime();
            fixedSeconds = Time::SecondsAsDouble();
        }
    };
    Engine engine(EngineOptions{.headless = true, .frameTime = 0.01});
    auto& counter = SceneManager::CreateScene("S").CreateGameObject("c").AddComponent<Counter>();
    // 100 frames of 0.01 s make 1 s, which holds 50 steps of 0.02 s.
    engine.RunFrames(100);
    EXPECT_EQ(Time::FrameCount(), 100);
    EXPECT_NEAR(Time::SecondsAsDouble(), 1.0, 1e-9);
    EXPECT_EQ(counter.fixed, 50);
    EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);
    EXPECT_NEAR(counter.fixedSeconds, 1.0, 1e-9);
    EXPECT_NEAR(Time::FixedTimeAsDouble(), 1.0, 1e-9);

    // At half speed the next 100 frames add 0.5 s of scaled time and so 25 steps, giving 75 steps
    // and 1.5 s. Unscaled time adds the full second and reaches 2 s.
    Time::SetTimeScale(0.5f);
    engine.RunFrames(100);
    EXPECT_EQ(counter.fixed, 75);
    EXPECT_NEAR(Time::SecondsAsDouble(), 1.5, 1e-9);
    EXPECT_NEAR(Time::UnscaledTimeAsDouble(), 2.0, 1e-9);
    // A negative scale is clamped to zero, so time can stop but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(Engine, QuitAndMaxFramesStopRun)
{
    {
        Engine engine(EngineOptions{.maxFrames = 12});
        engine.Run();
        EXPECT_EQ(engine.FramesRun(), 12);
        // Once the frame limit is reached Step refuses to run another frame and returns false.
        EXPECT_FALSE(engine.Step());
    }
    Engine engine;
    SceneManager::CreateScene("S").CreateGameObject("q").AddComponent<Quitter>().AtFrame = 5;
    int quitting = 0;
    engine.Quitting().Subscribe([&] { ++quitting; });
    // The frame that asks to quit is finished and counted, so quitting in frame 5 returns 5 and
    // not 4.
    EXPECT_EQ(engine.RunFrames(100), 5);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(Engine::IsQuitting());
    engine.Shutdown();
    // Quitting was already raised when the run stopped, and the explicit shutdown must not raise
    // it again.
    EXPECT_EQ(quitting, 1) << "once";
}

TEST(Engine, QuittingComesBeforeObjectsAreDestroyed)
{
    struct Watcher : Component
    {
        bool* sawQuitting = nullptr;
        void OnDestroy() override { *sawQuitting = Engine::IsQuitting(); }
    };
    // Lives outside the engine's scope because the engine's destructor is what runs OnDestroy,
    // which writes through the pointer.
    bool sawQuitting = false;
    {
        Engine engine;
        EXPECT_FALSE(Engine::IsQuitting());
        SceneManager::CreateScene("S").CreateGameObject("w").AddComponent<Watcher>().sawQuitting =
            &sawQuitting;
        engine.RunFrames(2);
    }
    EXPECT_TRUE(sawQuitting);
    // The quitting state must not carry over from the engine that just ended.
    Engine next;
    EXPECT_FALSE(Engine::IsQuitting());
}

// Side by side, each engine steps its own world on its own clock; scene calls reach the one made
// current, and tearing one down ends only its objects and leaves the other current.
TEST(Engine, EnginesSideBySideKeepTheirOwnWorldsAndClocks)
{
    Journal journal;
    // Registered before either engine exists and loaded later by the first one, so a registration
    // does not belong to the engine that was current when it was made.
    SceneManager::Register("Extra", [](Scene&) {});
    // Held by pointer so that it can be destroyed before `second`, the reverse of what scope order
    // would do.
    auto first = std::make_unique<Engine>();
    int loadedInFirst = 0;
    SceneManager::SceneLoaded().Subscribe([&](Scene&, LoadSceneMode) { ++loadedInFirst; });
    Scene& sceneA = SceneManager::CreateScene("A");
    sceneA.CreateGameObject("a").AddComponent<Recorder>(journal);
    Engine second;
    EXPECT_EQ(Engine::Current(), &second) << "a new engine is current";
    EXPECT_EQ(SceneManager::SceneCount(), 0u) << "and starts with an empty world";
    int loadedInSecond = 0;
    SceneManager::SceneLoaded().Subscribe([&](Scene&, LoadSceneMode) { ++loadedInSecond; });
    SceneManager::CreateScene("B").CreateGameObject("b").AddComponent<Recorder>(journal);

    // Run from outside a frame, RunFrames makes its engine current and leaves it so. The lookups
    // and the load of "Extra" that follow therefore go to the first engine's world.
    EXPECT_EQ(first->RunFrames(3), 3);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(SceneManager::GetSceneByName("B"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("A"), &sceneA);
    EXPECT_TRUE(SceneManager::LoadScene("Extra", LoadSceneMode::Additive));
    EXPECT_EQ(second.RunFrames(2), 2);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    EXPECT_EQ(Matching(journal, "a.Update").size(), 3u);
    EXPECT_EQ(Matching(journal, "b.Update").size(), 2u);
    // CreateScene raises no SceneLoaded, so "A" does not count and only "Extra" does.
    EXPECT_EQ(loadedInFirst, 1);
    EXPECT_EQ(loadedInSecond, 0) << "the first engine's scene loads are not the second's";
    SceneManager::Unregister("Extra");

    // Stepped from inside the first engine's frame, the second hands the first back afterwards.
    struct Stepper : Component
    {
        Engine* inner = nullptr;
        bool sawOwnWorld = false;
        void Update() override
        {
            if (!inner)
                return;
            inner->Step();
            // Looked at after the nested step returns, so it shows that the outer engine and its
            // world are current again while its own frame is still going.
            sawOwnWorld = SceneManager::GetSceneByName("A") != nullptr && Engine::Current() != inner;
        }
    };
    // The second engine ran last and is still current, so the first is put back before its world
    // gets a new object.
    first->MakeCurrent();
    Stepper& stepper = sceneA.CreateGameObject("stepper").AddComponent<Stepper>();
    stepper.inner = &second;
    EXPECT_EQ(first->RunFrames(1), 1);
    EXPECT_TRUE(stepper.sawOwnWorld);
    EXPECT_EQ(Matching(journal, "b.Update").size(), 3u) << "the inner engine ran its frame";
    stepper.inner = nullptr;

    second.MakeCurrent();
    first.reset();
    EXPECT_EQ(Engine::Current(), &second);
    EXPECT_EQ(Matching(journal, "a.OnDestroy").size(), 1u);
    EXPECT_TRUE(Matching(journal, "b.OnDestroy").empty());
    // Two frames run directly and one nested in Stepper::Update make 3.
    EXPECT_EQ(Time::FrameCount(), 3) << "the survivor's clock is back";
    EXPECT_EQ(second.RunFrames(1), 1);
    EXPECT_EQ(Matching(journal, "b.Update").size(), 4u);
}

TEST(Engine, SceneCallsWithNoEngineFailWithOneClearError)
{
    // Precondition: an engine left alive by an earlier test in this process would make CreateScene
    // succeed.
    ASSERT_EQ(Engine::Current(), nullptr);
    ScopedLogCapture log;
    EXPECT_THROW(SceneManager::CreateScene("Orphan"), std::logic_error);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Engine is current")) << "said once, in the log";
}

TEST(Engine, RealTimeModeUsesTheWallClockWithCappedDelta)
{
    Engine engine(EngineOptions{.headless = false, .maxDeltaTime = 0.05, .targetFrameRate = 200});
    engine.RunFrames(5);
    EXPECT_GT(Time::UnscaledTimeAsDouble(), 0.0);
    EXPECT_LE(Time::UnscaledDeltaTime(), 0.05f + 1e-6f);
    // Pacing makes up for an oversleep on the next frame, so one delta may be short; the frames after
    // the first (which counts the nominal frame time) average no less than the paced 5 ms.
    const double paced = Time::UnscaledTimeAsDouble() - engine.Options().frameTime;
    // Five frames hold four paced intervals, as the first counts the nominal frame time. 4.5 ms
    // leaves ten percent of slack under the 5 ms target.
    EXPECT_GE(paced / 4.0, 0.0045) << "paced near 200 fps";
}

TEST(Engine, RealTimeModeCapsCatchUpAfterAStall)
{
    struct Stall : IEngineSystem
    {
        int frame = 0;
        void OnFrameBegin() override
        {
            // 150 ms is more than the 0.1 s cap, so the cap and not the length of the sleep
            // decides the size of the delta.
            if (++frame == 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    };
    struct Counter : Component
    {
        std::vector<int> perFrame = std::vector<int>(4, 0);
        // FrameCount is 1 in the first frame, so frame 3 is counted in slot 2. Four slots are
        // enough for the three frames run.
        void FixedUpdate() override { ++perFrame[static_cast<size_t>(Time::FrameCount() - 1)]; }
    };
    // The stall lands in frame 3's delta, capped to 0.1 s: 5 steps (any backlog before is < one step),
    // or the per-frame maximum when that is lower.
    for (auto [maxSteps, expected] : {std::pair{8, 5}, std::pair{2, 2}})
    {
        Engine engine(
            EngineOptions{.headless = false, .maxDeltaTime = 0.1, .maxFixedStepsPerFrame = maxSteps});
        engine.AddSystem<Stall>();
        auto& counter = SceneManager::CreateScene("S").CreateGameObject("c").AddComponent<Counter>();
        engine.RunFrames(3);
        EXPECT_EQ(counter.perFrame[2], expected) << "max steps " << maxSteps;
    }
}

TEST(LayerMask, NamesAndMasks)
{
    // Layer names are shared by the whole process, so they are reset here and again at the end to
    // keep tests independent.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Car"), -1);
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Car"));
    // A mask has 32 bits, so 31 is the last valid layer.
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Nope"));
    // Layers 8 and 0 give 256 + 1 = 257; an unknown name adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Car", "Default", "Unknown"}), (1u << 8) | 1u);
    EXPECT_EQ(LayerMask::LayerToName(8), "Car");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Giving the name to layer 9 makes the lookup return 9, although layer 8 was given it first.
    LayerMask::SetLayerName(9, "Car");
    EXPECT_EQ(LayerMask::NameToLayer("Car"), 9) << "a name belongs to one layer";
    EXPECT_TRUE(LayerMask::Of(9).Contains(9));
    EXPECT_FALSE((~LayerMask::Of(9)).Contains(9));
    LayerMask::ResetLayerNames();
}
