/*
 * Drives coroutine routines on a component frame by frame and checks when they resume, stop or
 * fail. The coroutines mark steps in a Probe and the tests compare that journal after stepping the
 * engine. On an active object StartRoutine runs the body at once up to its first wait, so marks
 * before a wait appear without an engine step; later ones need engine.Step or RunFrames. Suspended
 * routines keep references to their probes, so a probe must outlive every routine that can still
 * resume.
 */
#include "CoreTestSupport.h"

#include "runtime/core/Log.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Runtime;

namespace
{
class Host : public Component
{
};

// Mark appends to both vectors, so index i in steps and in frames describes the same event.
// frameOf uses at(), which throws for a step that never ran.
struct Probe
{
    std::vector<std::string> steps;
    int64_t frameOf(size_t i) const { return frames.at(i); }
    std::vector<int64_t> frames;
    void Mark(std::string step)
    {
        steps.push_back(std::move(step));
        frames.push_back(Time::FrameCount());
    }
};

Routine Waits(Probe& probe)
{
    probe.Mark("start");
    co_await NextFrame();
    probe.Mark("next");
    co_await Wait(0.5f);
    probe.Mark("scaled");
    co_await WaitUnscaled(0.25f);
    probe.Mark("unscaled");
}

// The two marks sit on either side of a one-frame wait, so running two children in a row shows
// whether the second starts in the frame where the first ends.
Routine Child(Probe& probe, int n)
{
    probe.Mark("child" + std::to_string(n));
    co_await NextFrame();
    probe.Mark("child" + std::to_string(n) + "-end");
}

Routine Parent(Probe& probe)
{
    co_await Child(probe, 1);
    co_await Child(probe, 2);
    probe.Mark("parent-end");
}

Routine Forever(Probe& probe)
{
    for (;;)
    {
        probe.Mark("tick");
        co_await NextFrame();
    }
}

// Waits first so that the throw happens during an engine step and not inside StartRoutine.
Routine Throws(Probe& probe)
{
    co_await NextFrame();
    probe.Mark("before-throw");
    throw std::runtime_error("boom");
}

Routine Fixed(Probe& probe)
{
    co_await WaitFixed();
    probe.Mark("fixed");
}

class RoutineTest : public ::testing::Test, public CoreTest
{
protected:
    // Base classes are constructed before members, so the inherited scene already exists when this
    // initialiser runs.
    Host& host = scene.CreateGameObject("host").AddComponent<Host>();
    Probe probe;
};
} // namespace

TEST_F(RoutineTest, RunsToFirstWaitThenResumesOnLaterFrames)
{
    RoutineHandle handle = host.StartRoutine(Waits(probe));
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(handle.IsRunning());
    engine.Step();
    EXPECT_EQ(probe.steps.back(), "next");
    EXPECT_EQ(probe.frameOf(1), 1);
    engine.RunFrames(29); // 0.5 s at 60 fps lands on frame 31
    EXPECT_EQ(probe.steps.back(), "next");
    engine.Step();
    EXPECT_EQ(probe.steps.back(), "scaled");
    EXPECT_EQ(probe.frameOf(2), 31);
    // The unscaled wait begins on frame 31 and needs 15 frames at 60 fps, so 20 frames leave a
    // margin of five.
    engine.RunFrames(20);
    EXPECT_EQ(probe.steps.back(), "unscaled");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly)
{
    Probe unscaled;
    // The lambda object dies at the end of this statement while its coroutine lives on, so a
    // capture would dangle. The probe comes in as a parameter instead, which the coroutine frame
    // keeps.
    host.StartRoutine(
        [](Probe& p) -> Routine
        {
            co_await Wait(0.1f);
            p.Mark("scaled");
        }(probe));
    host.StartRoutine(
        [](Probe& p) -> Routine
        {
            co_await WaitUnscaled(0.1f);
            p.Mark("unscaled");
        }(unscaled));
    Time::SetTimeScale(0.0f);
    engine.RunFrames(60);
    EXPECT_TRUE(probe.steps.empty());
    EXPECT_EQ(unscaled.steps, (std::vector<std::string>{"unscaled"}));
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
    Time::SetTimeScale(1.0f);
    // At scale 1 the wait needs six frames of 1/60 s; the seventh absorbs rounding.
    engine.RunFrames(7);
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"scaled"}));
}

TEST_F(RoutineTest, UntilChecksEachFrameAndPassesAtOnceWhenAlreadyTrue)
{
    bool open = false;
    int checks = 0;
    host.StartRoutine(
        [](Probe& p, bool& gate, int& count) -> Routine
        {
            // The comma operator counts the evaluation first and then yields gate, so checks grows
            // even while the answer is false.
            co_await Until([&] { return ++count, gate; });
            p.Mark("opened");
            co_await Until([] { return true; });
            p.Mark("no-wait");
        }(probe, open, checks));
    engine.RunFrames(3);
    EXPECT_TRUE(probe.steps.empty());
    EXPECT_EQ(checks, 4); // once at the await, once per frame
    open = true;
    // This step finds the gate open, and the second Until is already true when reached, so both
    // marks carry the same frame number.
    engine.Step();
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"opened", "no-wait"}));
    EXPECT_EQ(probe.frameOf(0), probe.frameOf(1));
}

// Predicates holding values by copy, named before the await, and WaitFor's held operation: each
// held value is released exactly once, after the wait.
TEST_F(RoutineTest, PredicatesHoldingValuesAreReleasedOnceAfterTheWait)
{
    struct Operation
    {
        bool Done = false;
        bool IsDone() const { return Done; }
    };
    auto operation = std::make_shared<Operation>();
    auto gate = std::make_shared<bool>(false);
    host.StartRoutine(
        [](Probe& p, std::shared_ptr<bool> open, std::shared_ptr<Operation> op) -> Routine
        {
            const std::string label(64, 'x'); // on the heap, so a double release shows
            auto ready = [open, label] { return *open && label.size() == 64; };
            co_await Until(ready);
            p.Mark("opened");
            co_await WaitFor(op);
            p.Mark("done");
        }(probe, gate, operation));
    engine.RunFrames(2);
    EXPECT_EQ(gate.use_count(), 4); // the test, the parameter, the named predicate and its copy
    *gate = true;
    // The open gate lets the routine go on, but it parks again in WaitFor because Done is still
    // false.
    engine.RunFrames(2);
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"opened"}));
    EXPECT_EQ(operation.use_count(), 3); // the test, the parameter, the wait
    operation->Done = true;
    engine.RunFrames(2);
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"opened", "done"}));
    // The finished routine has dropped its parameters, the named predicate and both waits. A count
    // above 1 would mean that one of them leaked.
    EXPECT_EQ(gate.use_count(), 1);
    EXPECT_EQ(operation.use_count(), 1);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller)
{
    host.StartRoutine(Parent(probe));
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"child1"}));
    engine.RunFrames(3);
    // Frame 1 writes child1-end and child2, frame 2 writes child2-end and parent-end. A child's
    // end resumes the parent in the same frame, so nesting adds no idle frames.
    EXPECT_EQ(probe.steps,
              (std::vector<std::string>{"child1", "child1-end", "child2", "child2-end", "parent-end"}));
    EXPECT_EQ(probe.frameOf(1), 1);
    EXPECT_EQ(probe.frameOf(3), 2);
}

TEST_F(RoutineTest, StoppedByHandleByComponentDestroyAndByDeactivation)
{
    RoutineHandle a = host.StartRoutine(Forever(probe));
    Probe second;
    RoutineHandle b = host.StartRoutine(Forever(second));
    engine.Step();
    host.StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    engine.RunFrames(2);
    // Forever ticks once on start and once per frame: the stopped one has start plus frame 1, the
    // other has two frames more.
    EXPECT_EQ(probe.steps.size(), 2u);
    EXPECT_EQ(second.steps.size(), 4u);

    // Disabling the component keeps routines; deactivating its object stops them.
    host.SetEnabled(false);
    engine.Step();
    EXPECT_EQ(second.steps.size(), 5u);
    host.GetGameObject().SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(second.steps.size(), 5u);
    EXPECT_FALSE(b.IsRunning());
    host.GetGameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(second.steps.size(), 5u) << "not restarted by reactivation";

    Probe third;
    auto& other = scene.CreateGameObject("other").AddComponent<Host>();
    RoutineHandle c = other.StartRoutine(Forever(third));
    Destroy(other);
    engine.RunFrames(3);
    EXPECT_EQ(third.steps.size(), 1u) << "pending destroy stops resumes; the destroy ends it";
    // The handle can still be asked after the component that ran the routine is destroyed.
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, StopAllFromInsideARunningRoutineIsSafe)
{
    host.StartRoutine(
        [](Host& self, Probe& p) -> Routine
        {
            p.Mark("a");
            co_await NextFrame();
            self.StopAllRoutines(); // includes this one: ends at its next wait
            p.Mark("after-stop");
            co_await NextFrame();
            p.Mark("never");
        }(host, probe));
    host.StartRoutine(Forever(probe));
    engine.RunFrames(3);
    // The start order matters: the stopping routine resumes first on frame 1, so Forever is
    // stopped before its turn and "tick" appears only from its start.
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"a", "tick", "after-stop"}));
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged)
{
    ScopedLogCapture capture;
    RoutineHandle h = host.StartRoutine(Throws(probe));
    // The throw comes in the first of these frames. If the engine let it through, it would come
    // out of this call and fail the test.
    engine.RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(RoutineTest, WaitFixedResumesAfterTheNextFixedStep)
{
    host.StartRoutine(Fixed(probe));
    engine.Step(); // 1/60 s: no fixed step yet
    EXPECT_TRUE(probe.steps.empty());
    // Two frames add up to 2/60 s, about 0.033 s, enough for a fixed step where 1/60 s was not.
    engine.Step();
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"fixed"}));
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartARoutine)
{
    ScopedLogCapture capture;
    host.GetGameObject().SetActive(false);
    RoutineHandle h = host.StartRoutine(Forever(probe));
    EXPECT_FALSE(h.IsValid());
    // Forever marks before its first wait, so no steps means that the body was never entered.
    EXPECT_TRUE(probe.steps.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}
