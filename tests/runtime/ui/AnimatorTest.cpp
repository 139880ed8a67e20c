/*
 * Plays small state machines by hand and checks states, triggers, events, blends and time modes.
 * The fixture builds one machine whose bound property writes into alpha and whose events append to
 * journal, so tests read results there instead of from a drawn object. Most tests call Step with
 * an exact time; the time scale test goes through the engine's 0.25 s frames instead. Blending and
 * looping use animators of their own on the same scene.
 */
#include "runtime/ui/Animator.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Runtime::AnimationCurve;
using Runtime::UI::Animator;

namespace
{
// A show/hide machine: "Hidden" (alpha 0) ↔ "Shown" (alpha 1), each entered through a half-second
// state that animates alpha and reports its start (0) and end (1).
class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest()
    {
        animator = &scene.CreateGameObject("Panel").AddComponent<Animator>();
        animator->BindProperty("alpha", [this](float v) { alpha = v; });
        animator->AddState("Hidden", 1.0f);
        animator->AddState("Showing", 0.5f);
        animator->AddState("Shown", 1.0f);
        animator->AddState("Hiding", 0.5f);
        animator->AddCurve("Hidden", "alpha", AnimationCurve::Constant(0, 1, 0));
        // Rises from 0 at 0 s to 1 at 0.5 s, so halfway through the state, at 0.25 s, alpha is
        // 0.5.
        animator->AddCurve("Showing", "alpha", AnimationCurve::Linear(0, 0, 0.5f, 1));
        animator->AddCurve("Shown", "alpha", AnimationCurve::Constant(0, 1, 1));
        animator->AddCurve("Hiding", "alpha", AnimationCurve::Linear(0, 1, 0.5f, 0));
        for (const char* state : {"Showing", "Hiding"})
        {
            // Event times are fractions of the state's length, not seconds: 1.0 below is the end
            // of a 0.5 s state.
            animator->AddEvent(state, 0.0f,
                               [this, state] { journal.push_back(std::string(state) + " start"); });
            animator->AddEvent(state, 1.0f,
                               [this, state] { journal.push_back(std::string(state) + " end"); });
        }
        animator->AddAnyStateTransition("Showing", "Show");
        animator->AddAnyStateTransition("Hiding", "Hide");
        // With no trigger, the exit time of 1.0 decides: the state is left once it has played
        // through, with a blend of zero length.
        animator->AddTransition("Showing", "Shown", "", 0.0f, 1.0f);
        animator->AddTransition("Hiding", "Hidden", "", 0.0f, 1.0f);
        animator->SetDefaultState("Hidden");
    }

    // Members are built in this order, so the engine exists before the scene is created and
    // outlives the fields below.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.25}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Animator");
    Animator* animator = nullptr;
    // No curve of the machine gives -1, so reading 0 proves that the binding was called.
    float alpha = -1.0f;
    std::vector<std::string> journal;
};
} // namespace

TEST_F(AnimatorTest, TriggerRunsTheStateItsEventsAndTheExitTransition)
{
    animator->Step(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(alpha, 0.0f);

    animator->SetTrigger("Show");
    // The step that takes the trigger enters Showing at time 0; its 0.25 s is not spent on the new
    // state, so alpha is still 0.
    animator->Step(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Showing");
    EXPECT_FALSE(animator->IsTriggerSet("Show")); // taken
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    animator->Step(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    // Showing reaches 0.5 s here: its end event, the exit transition and Shown's value all arrive
    // in this one step.
    animator->Step(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Showing start", "Showing end"}));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAndUnknownTriggersAreIgnored)
{
    animator->SetTrigger("Show");
    animator->ResetTrigger("Show");
    animator->SetTrigger("Nope");
    animator->Step(0.25f);
    animator->Step(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_TRUE(journal.empty());
}

TEST_F(AnimatorTest, TransitionWithDurationBlendsTheOldStatesValueIntoTheNew)
{
    Runtime::GameObject& go = scene.CreateGameObject("Blend");
    Animator& blend = go.AddComponent<Animator>();
    float x = 0.0f;
    blend.BindProperty("x", [&](float v) { x = v; });
    blend.AddState("Left", 1.0f, true);
    blend.AddState("Right", 1.0f, true);
    blend.AddCurve("Left", "x", AnimationCurve::Constant(0, 1, -100));
    blend.AddCurve("Right", "x", AnimationCurve::Constant(0, 1, 100));
    blend.AddTransition("Left", "Right", "Go", 1.0f);
    // No default state was set: the first one added, Left, is entered, and a zero step is enough
    // to apply its value.
    blend.Step(0.0f);
    EXPECT_FLOAT_EQ(x, -100.0f);
    blend.SetTrigger("Go");
    blend.Step(0.0f);
    EXPECT_TRUE(blend.IsInTransition());
    EXPECT_FLOAT_EQ(x, -100.0f);
    // A quarter of the 1 s blend: 0.75 × -100 + 0.25 × 100 = -50.
    blend.Step(0.25f);
    EXPECT_FLOAT_EQ(x, -50.0f);
    blend.Step(0.75f);
    EXPECT_FALSE(blend.IsInTransition());
    EXPECT_FLOAT_EQ(x, 100.0f);
}

TEST_F(AnimatorTest, LoopingStateRaisesItsEventsEveryLoop)
{
    Runtime::GameObject& go = scene.CreateGameObject("Pulse");
    Animator& pulse = go.AddComponent<Animator>();
    int beats = 0;
    pulse.AddState("Pulse", 0.5f, true);
    // Half of a 0.5 s loop, so beats fall at 0.25, 0.75 and 1.25 s; the long second step must
    // raise one for each loop it crosses.
    pulse.AddEvent("Pulse", 0.5f, [&] { ++beats; });
    pulse.Step(0.25f); // reaches 0.25 s: the first beat
    pulse.Step(1.0f);  // 0.75 s and 1.25 s
    EXPECT_EQ(beats, 3);
}

TEST_F(AnimatorTest, UpdateFollowsScaledOrUnscaledTime)
{
    Runtime::Time::SetTimeScale(0.0f);
    animator->SetTrigger("Show");
    // At scale 0 the trigger is still taken, but Showing gets no time and stays at its start.
    engine.Step();
    engine.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Showing");
    EXPECT_FLOAT_EQ(alpha, 0.0f); // scaled time stands still
    animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    // Two unscaled frames of 0.25 s play the whole 0.5 s of Showing and exit to Shown.
    engine.Step();
    engine.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    // The scale is static state, so it is put back for the tests that follow.
    Runtime::Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, BuildingMistakesAreReported)
{
    // In order: a state name used twice, an unknown state, a property never bound, and a
    // transition with neither trigger nor exit time, which nothing could ever start.
    EXPECT_THROW(animator->AddState("Shown", 1.0f), std::invalid_argument);
    EXPECT_THROW(animator->AddCurve("Nowhere", "alpha", {}), std::invalid_argument);
    EXPECT_THROW(animator->AddCurve("Shown", "beta", {}), std::invalid_argument);
    EXPECT_THROW(animator->AddTransition("Shown", "Hidden", ""), std::invalid_argument);
}
