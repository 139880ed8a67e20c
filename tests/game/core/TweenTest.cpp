/*
 * Pins down what tweens write and notify, frame by frame. The timing cases build a height tween
 * whose target and notifications share one journal, run quarter-second frames and compare the
 * whole sequence, so the order of values and events matters as much as the values. StartAnimation
 * writes the first pose and raises Start at once; frames then advance the time and raise the loop
 * and stop events. The cases for other tween kinds use constant curves, so that first write
 * already gives the blended result and no frame is needed.
 */
#include "game/core/tween/TweenAlpha.h"
#include "game/core/tween/TweenColor.h"
#include "game/core/tween/TweenLEHeight.h"
#include "game/core/tween/TweenNumLerp.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/core/tween/TweenPosition.h"
#include "game/core/tween/TweenRotation.h"
#include "game/core/tween/TweenScale.h"
#include "game/core/tween/TweenTransform.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Material.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Hollowpine::Core::Tween2;
using Runtime::AnimationCurve;

namespace
{
using Journal = std::vector<std::string>;

// The "%g" format drops trailing zeros, which is why the journals hold "1" and "0.5" and not
// "1.000000".
std::string Num(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// A layout element's preferred height that writes every value into a journal.
class HeightProbe : public Runtime::Component, public IPreferredHeight
{
public:
    Journal* journal = nullptr;
    float height = -1.0f;
    float PreferredHeight() const override { return height; }
    void SetPreferredHeight(float value) override
    {
        height = value;
        if (journal)
            journal->push_back(Num(value));
    }
};

// Quarter-second frames, as the edge cases are written.
class TweenTest : public ::testing::Test
{
protected:
    // A step of 0.25 is exact in binary, so summed times hit 0.5 and 1 exactly and the journals
    // can be compared as text. The engine is declared before the scene because members are
    // initialised in that order.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.25}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Tween");
    Journal journal;

    // Builds a tween from 0 to 1, so that each written value equals the curve's value. Tweens made
    // in one test share the journal, and their entries interleave in call order.
    TweenLEHeight& MakeRecorded(AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1))
    {
        Runtime::GameObject& go = scene.CreateGameObject("Tween");
        HeightProbe& probe = go.AddComponent<HeightProbe>();
        probe.journal = &journal;
        TweenLEHeight& tween = go.AddComponent<TweenLEHeight>();
        tween.SetTarget(&probe);
        tween.SetFrom(0.0f);
        tween.SetTo(1.0f);
        tween.SetCurve(std::move(curve));
        tween.OnStart().Subscribe([this] { journal.push_back("Start"); });
        tween.OnFirstLoopBegin().Subscribe([this] { journal.push_back("First"); });
        tween.OnLoopBegin().Subscribe([this] { journal.push_back("Begin"); });
        tween.OnLoopEnd().Subscribe([this] { journal.push_back("End"); });
        tween.OnStop().Subscribe([this] { journal.push_back("Stop"); });
        return tween;
    }

    // Runs frames, marking each with "|".
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The mark goes in before the step, so entries after a "|" belong to that frame and
            // entries before the first one were made by StartAnimation itself.
            journal.push_back("|");
            engine.Step();
        }
    }
};
} // namespace

TEST_F(TweenTest, OneLoopWritesEveryQuarterAndEndsInTheFrameThatWritesOne)
{
    TweenLEHeight& tween = MakeRecorded();
    tween.StartAnimation(false);
    Frames(5);
    // StartAnimation writes 0, four frames of 0.25 s reach 1, and End and Stop follow in that
    // fourth frame. The fifth mark has nothing after it because the tween has stopped.
    EXPECT_EQ(journal, (Journal{"0", "Start", "|", "First", "Begin", "0.25", "|", "0.5", "|", "0.75", "|",
                                "1", "End", "Stop", "|"}));
    EXPECT_EQ(tween.State(), TweenState::Stopped);
}

TEST_F(TweenTest, LoopCountZeroLoopsForEverWithNotificationsAtEveryBoundary)
{
    TweenLEHeight& tween = MakeRecorded();
    tween.SetLoopCount(0);
    tween.SetDuration(0.5f);
    tween.StartAnimation(false);
    Frames(6);
    // Each 0.25 s frame is half of the 0.5 s loop. At a boundary the frame writes 1, raises End
    // and Begin, then writes 0 for the new loop. First appears once.
    EXPECT_EQ(journal, (Journal{"0",     "Start", "|", "First", "Begin", "0.5",   "|",   "1",     "End",
                                "Begin", "0",     "|", "0.5",   "|",     "1",     "End", "Begin", "0",
                                "|",     "0.5",   "|", "1",     "End",   "Begin", "0"}));
    EXPECT_EQ(tween.State(), TweenState::Running);
}

TEST_F(TweenTest, StartDelayHoldsTheFirstValueUntilItHasPassed)
{
    TweenLEHeight& tween = MakeRecorded();
    tween.SetStartDelay(0.5f);
    tween.StartAnimation(false);
    Frames(3);
    // With a delay no first pose is written at the start. The first frame brings the elapsed time
    // to 0.25 s and stays silent; the second reaches 0.5 s, begins the loop and writes 0; the
    // third writes 0.25.
    EXPECT_EQ(journal, (Journal{"Start", "|", "|", "First", "Begin", "0", "|", "0.25"}));
}

TEST_F(TweenTest, ReverseWritesOneMinusTAndStopLandsOnCurveZero)
{
    TweenLEHeight& tween = MakeRecorded();
    tween.StartAnimation(true);
    Frames(2);
    tween.StopAnimation();
    Frames(1);
    // A reversed run writes 1 - t: 0.75 after one frame and 0.5 after two. StopAnimation then
    // writes 0 at once, even in reverse, but Stop is raised in the next frame.
    EXPECT_EQ(journal, (Journal{"1", "Start", "|", "First", "Begin", "0.75", "|", "0.5", "0", "|", "Stop"}));
    EXPECT_EQ(tween.State(), TweenState::Stopped);
}

TEST_F(TweenTest, StopAnimationAtTheEndLandsOnTheOtherEnd)
{
    TweenLEHeight& forward = MakeRecorded();
    forward.StartAnimation(false);
    forward.StopAnimationAtTheEnd();
    TweenLEHeight& reversed = MakeRecorded();
    reversed.StartAnimation(true);
    reversed.StopAnimationAtTheEnd();
    // The forward run, begun at 0, is put on 0, and the reversed run, begun at 1, is put on 1. No
    // frame runs here, so no Stop is recorded.
    EXPECT_EQ(journal, (Journal{"0", "Start", "0", "1", "Start", "1"}));
}

TEST_F(TweenTest, PingPongCurveGoesThereAndBackWithinOneLoop)
{
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // With this wrap mode one loop covers the curve both ways: in a 2 s loop the value climbs for
    // 1 s and falls for 1 s, a change of 0.25 per frame.
    curve.SetPostWrapMode(Runtime::WrapMode::PingPong);
    TweenLEHeight& tween = MakeRecorded(curve);
    tween.SetDuration(2.0f);
    tween.StartAnimation(false);
    // Drops the first pose and Start, so that exactly one value per frame is left after the filter
    // below.
    journal.clear();
    Frames(8);
    Journal values;
    for (const std::string& s : journal)
        if (s != "|" && s != "First" && s != "Begin" && s != "End" && s != "Stop")
            values.push_back(s);
    EXPECT_EQ(values, (Journal{"0.25", "0.5", "0.75", "1", "0.75", "0.5", "0.25", "0"}));
    EXPECT_EQ(tween.State(), TweenState::Stopped);
}

TEST_F(TweenTest, PauseFreezesElapsedTimeAndStartResumes)
{
    TweenLEHeight& tween = MakeRecorded();
    tween.StartAnimation(false);
    Frames(2);
    tween.PauseAnimation();
    tween.PauseAnimation(); // a second pause keeps what the first remembered
    EXPECT_EQ(tween.State(), TweenState::Stopped);
    // Half the loop has been played; these three idle frames must not count towards it.
    Frames(3);
    tween.StartAnimation(false);
    EXPECT_EQ(tween.State(), TweenState::Running);
    // State is already Running, not Start, so the run goes on from 0.5 s: the next frame writes
    // 0.75 and the one after finishes the loop.
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal, (Journal{"|", "0.75", "|", "1", "End", "Stop"}));
}

TEST_F(TweenTest, WithoutTargetItsStateDoesNotAdvance)
{
    TweenLEHeight& tween = MakeRecorded();
    tween.SetTarget(nullptr);
    tween.StartAnimation(false);
    Frames(3);
    // Start is raised once, but without a target the frames neither write nor begin a loop, so the
    // state stays at Start.
    EXPECT_EQ(tween.State(), TweenState::Start);
    EXPECT_EQ(journal, (Journal{"Start", "|", "|", "|"}));
}

TEST_F(TweenTest, NotificationHandlersSeeTheNewStateAndMayRestart)
{
    TweenLEHeight& tween = MakeRecorded();
    tween.SetDuration(0.5f);
    std::vector<TweenState> seen;
    int restarts = 1;
    tween.OnStop().Subscribe(
        [&]
        {
            seen.push_back(tween.State());
            // The post-decrement allows exactly one restart: the first Stop sees 1 and restarts,
            // the second sees 0 and does not. With 0.5 s loops the first run ends in frame 2 and
            // the second in frame 4.
            if (restarts-- > 0)
                tween.StartAnimation(false);
        });
    tween.StartAnimation(false);
    Frames(4);
    EXPECT_EQ(seen, (std::vector<TweenState>{TweenState::Stopped, TweenState::Stopped}));
    EXPECT_EQ(tween.State(), TweenState::Stopped);
}

TEST_F(TweenTest, ZeroDurationForeverLoopsOncePerFrame)
{
    TweenLEHeight& tween = MakeRecorded();
    tween.SetDuration(0.0f);
    tween.SetLoopCount(0);
    tween.StartAnimation(false);
    Frames(2);
    // A loop of no length completes in each frame, and the next Begin waits for the next frame.
    // Handling the boundary within the same frame, as longer loops do, would never finish here.
    EXPECT_EQ(journal, (Journal{"0", "Start", "|", "First", "Begin", "1", "End", "|", "Begin", "1", "End"}));
}

TEST_F(TweenTest, NumLerpTruncatesAndClampedKindsStopAtTheEndWhileUnclampedOvershoot)
{
    Runtime::GameObject& go = scene.CreateGameObject("Kinds");
    Runtime::UI::Text& text = go.AddComponent<Runtime::UI::Text>();
    TweenNumLerp& number = go.AddComponent<TweenNumLerp>();
    number.SetTarget(&text);
    number.SetTo(10);
    // A constant curve makes the blend factor known without running frames: 0.55 of the way to 10
    // is 5.5, shown as "5" because the fraction is cut off, not rounded.
    number.SetCurve(AnimationCurve::Constant(0, 1, 0.55f));
    number.StartAnimation(false);
    EXPECT_EQ(text.GetText(), "5");

    Runtime::GameObject& moved = scene.CreateGameObject("Moved");
    TweenPosition& position = moved.AddComponent<TweenPosition>();
    position.SetTarget(&moved.GetTransform());
    position.SetFrom({0, 0, 0});
    position.SetTo({10, 0, 0});
    // A position is not clamped: 1.2 of the way from 0 to 10 gives 12, so curves may overshoot the
    // end point.
    position.SetCurve(AnimationCurve::Constant(0, 1, 1.2f));
    position.StartAnimation(false);
    EXPECT_FLOAT_EQ(moved.GetTransform().LocalPosition().x, 12.0f);

    Runtime::UI::CanvasGroup& group = go.AddComponent<Runtime::UI::CanvasGroup>();
    Runtime::UI::Image& image = scene.CreateGameObject("Image").AddComponent<Runtime::UI::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // The same tween kind accepts either a canvas group or a graphic, so both are passed as plain
    // objects and must end at the same alpha.
    for (Runtime::Object* target :
         {static_cast<Runtime::Object*>(&group), static_cast<Runtime::Object*>(&image)})
    {
        TweenAlpha& alpha = scene.CreateGameObject("Alpha").AddComponent<TweenAlpha>();
        alpha.SetTarget(target);
        alpha.SetFrom(0.0f);
        alpha.SetTo(0.5f);
        // Unclamped, 1.2 × 0.5 would give 0.6; alpha has to stop at the end value 0.5.
        alpha.SetCurve(AnimationCurve::Constant(0, 1, 1.2f));
        alpha.StartAnimation(false);
    }
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().g, 0.4f); // other channels kept
}

TEST_F(TweenTest, ColorScaleRotationAndTransformWriteTheirTargets)
{
    Runtime::GameObject& go = scene.CreateGameObject("Kinds");
    Runtime::UI::Image& image = go.AddComponent<Runtime::UI::Image>();
    TweenColor& color = go.AddComponent<TweenColor>();
    color.SetTarget(&image);
    color.SetFrom(Runtime::Color::Red());
    color.SetTo(Runtime::Color::Blue());
    color.SetCurve(AnimationCurve::Constant(0, 1, 0.5f));
    color.StartAnimation(false);
    // Halfway from red to blue, red has dropped from 1 to 0.5 and blue has risen from 0 to 0.5.
    EXPECT_FLOAT_EQ(image.GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().b, 0.5f);

    auto shared = std::make_shared<Runtime::Material>("Standard");
    TweenColor& material = go.AddComponent<TweenColor>();
    material.SetTargetMaterial(shared);
    material.SetFrom(Runtime::Color::Red());
    material.SetTo(Runtime::Color::Green());
    material.SetCurve(AnimationCurve::Constant(0, 1, 2.0f)); // clamped per channel
    material.StartAnimation(false);
    // At factor 2 an unclamped blend from red to green would give red -1 and green 2; the channels
    // are held to 0 and 1. The colour goes to the material's "_Color" property.
    EXPECT_FLOAT_EQ(shared->GetColor("_Color").g, 1.0f);
    EXPECT_FLOAT_EQ(shared->GetColor("_Color").r, 0.0f);

    TweenScale& scale = go.AddComponent<TweenScale>();
    scale.SetTarget(&go); // a scene object is accepted too
    scale.SetFrom({1, 1, 1});
    scale.SetTo({3, 3, 3});
    scale.SetCurve(AnimationCurve::Constant(0, 1, 0.5f));
    scale.StartAnimation(false);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().y, 2.0f);

    TweenRotation& rotation = go.AddComponent<TweenRotation>();
    rotation.Reset(); // takes its own transform
    rotation.SetFrom({0, 0, 0});
    rotation.SetTo({0, 90, 0});
    rotation.SetQuaternionLerp(true);
    rotation.SetCurve(AnimationCurve::Constant(0, 1, 0.5f));
    rotation.StartAnimation(false);
    // Halfway through a quarter turn about one axis is 45 degrees. The tolerance absorbs rounding
    // in the conversion from quaternion to angles.
    EXPECT_NEAR(go.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);

    Runtime::GameObject& end = scene.CreateGameObject("End");
    end.GetTransform().SetPosition({4, 0, 0});
    end.GetTransform().SetLocalScale({3, 3, 3});
    Runtime::GameObject& mover = scene.CreateGameObject("Mover");
    TweenTransform& pose = mover.AddComponent<TweenTransform>();
    pose.SetTarget(&mover.GetTransform());
    pose.SetTo(&end.GetTransform());
    // Without this flag the scale would move halfway from 1 to 3, to 2; the check below expects it
    // to stay at 1 while the position still blends.
    pose.SetIgnoreScale(true);
    pose.SetCurve(AnimationCurve::Constant(0, 1, 0.5f));
    pose.StartAnimation(false);
    // No start pose is set, so the run begins at the mover's own pose at the origin: half of 4 is
    // 2.
    EXPECT_FLOAT_EQ(mover.GetTransform().Position().x, 2.0f);
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalScale().x, 1.0f);
}

TEST_F(TweenTest, PositionResetTakesItsOwnTransformAndItsCurrentPosition)
{
    Runtime::GameObject& go = scene.CreateGameObject("Reset");
    go.GetTransform().SetLocalPosition({1, 2, 3});
    TweenPosition& tween = go.AddComponent<TweenPosition>();
    // Both ends are filled from the current local position, so a freshly reset tween would not
    // move its object.
    tween.Reset();
    EXPECT_EQ(tween.Target(), static_cast<Runtime::Object*>(&go.GetTransform()));
    EXPECT_FLOAT_EQ(tween.From().y, 2.0f);
    EXPECT_FLOAT_EQ(tween.To().z, 3.0f);
}

TEST_F(TweenTest, TargetsOfAnotherKindRaiseTheKindsError)
{
    Runtime::GameObject& go = scene.CreateGameObject("Wrong");
    Runtime::Transform& transform = go.GetTransform();
    // The component is made by a function, so each tween is created only when its case runs. The
    // text is compared exactly, and some kinds share one: colour uses the Alpha text and height
    // the NumLerp text.
    struct Case
    {
        std::function<Tween&()> make;
        Runtime::Object* target;
        const char* message;
    };
    const std::vector<Case> cases = {
        {[&]() -> Tween& { return go.AddComponent<TweenPosition>(); }, &go,
         "unsupported object type for Position tween"},
        {[&]() -> Tween& { return go.AddComponent<TweenRotation>(); }, &go,
         "unsupported object type for Rotation tween"},
        {[&]() -> Tween& { return go.AddComponent<TweenAlpha>(); }, &transform,
         "unsupported object type for Alpha tween"},
        {[&]() -> Tween& { return go.AddComponent<TweenColor>(); }, &transform,
         "unsupported object type for Alpha tween"},
        {[&]() -> Tween& { return go.AddComponent<TweenLEHeight>(); }, &transform,
         "unsupported object type for NumLerp tween"},
        {[&]() -> Tween& { return go.AddComponent<TweenNumLerp>(); }, &transform,
         "unsupported object type for NumLerp tween"},
        {[&]() -> Tween& { return go.AddComponent<TweenTransform>(); }, &go,
         "unsupported object type for Transform tween"},
    };
    for (const Case& c : cases)
    {
        Tween& tween = c.make();
        tween.SetTarget(c.target);
        try
        {
            // The target's kind is checked here: SetTarget above lies outside the try, so a throw
            // from it would fail the test.
            tween.StartAnimation(false);
            ADD_FAILURE() << "no error for " << c.message;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(TweenTest, PlayerDrivesEveryLiveMemberInOrder)
{
    TweenLEHeight& a = MakeRecorded();
    TweenLEHeight& b = MakeRecorded();
    TweenPlayer& player = scene.CreateGameObject("Player").AddComponent<TweenPlayer>();
    Runtime::GameObject& gone = scene.CreateGameObject("Gone");
    // The Ref turns empty once the destroyed object has gone in the step below, which puts a dead
    // entry in the middle of the group that the player must skip.
    Runtime::Ref<Tween> goneTween(&gone.AddComponent<TweenLEHeight>());
    Runtime::Destroy(gone);
    engine.Step();
    player.SetGroup({&a, goneTween, &b});
    journal.clear();
    player.StartAnimation(true);
    // The player passes the reverse flag on, so both members write 1, and a finishes its start
    // before b begins.
    EXPECT_EQ(journal, (Journal{"1", "Start", "1", "Start"}));
    player.PauseAnimation();
    EXPECT_EQ(a.State(), TweenState::Stopped);
    EXPECT_EQ(b.State(), TweenState::Stopped);
    player.StartAnimation(true);
    // Both were paused before their first frame, so resuming returns them to Start and not to
    // Running.
    EXPECT_EQ(a.State(), TweenState::Start);
    journal.clear();
    player.StopAnimation();
    // As with a single tween, stopping a reversed run writes 0, once for each live member.
    EXPECT_EQ(journal, (Journal{"0", "0"}));
}

TEST_F(TweenTest, AutomaticStartsOnSceneStartAndOnEveryActivation)
{
    TweenLEHeight& onStart = MakeRecorded();
    onStart.SetPlayOnStart(true);
    Frames(1); // the start step runs just before the frame's first update
    EXPECT_EQ(journal, (Journal{"|", "0", "Start", "First", "Begin", "0.25"}));

    journal.clear();
    TweenLEHeight& onEnable = MakeRecorded();
    onEnable.SetPlayOnEnable(true);
    // The object was already active when the flag was set, so it is switched off and on again to
    // cause an activation.
    onEnable.GetGameObject().SetActive(false);
    onEnable.GetGameObject().SetActive(true);
    EXPECT_EQ(journal, (Journal{"0", "Start"}));
    Frames(2);
    onEnable.GetGameObject().SetActive(false);
    const TweenState kept = onEnable.State();
    Frames(2); // out of the update manager: nothing written, state kept
    EXPECT_EQ(onEnable.State(), kept);
    journal.clear();
    onEnable.GetGameObject().SetActive(true);
    EXPECT_EQ(journal, (Journal{"Start"})); // restarted; not Stopped, so no first pose
}
