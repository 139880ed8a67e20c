/*
 * Covers a handful of small interface parts: colours chosen by a slider's value, an on/off switch
 * with a sliding knob, a rect that shrinks to fit a wide parent, and the mapping of a world point
 * to the canvas. The colour lookup is tested on its own in a headless engine, the rest in the
 * shared interface fixture. Several tests check a value before and after an engine step, because
 * some parts act inside the call and others on the next frame.
 */
#include "tests/runtime/ui/UiFixture.h"

#include "game/core/tween/TweenPlayer.h"
#include "game/core/tween/TweenPosition.h"
#include "game/menus/components/ScaleRectFitter.h"
#include "game/menus/components/SliderColorSetter.h"
#include "game/menus/components/Switch.h"
#include "game/menus/components/UIHelper.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Slider.h"

#include <vector>

using namespace UiTest;
using Hollowpine::Core::Tween2::TweenPlayer;
using Hollowpine::Core::Tween2::TweenPosition;
using Hollowpine::Core::Tween2::TweenState;

TEST(SliderColorSetterTest, TheFirstRangeHoldingTheValueGivesTheColour)
{
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), grey(0.5f, 0.5f, 0.5f, 1);
    Engine engine{EngineOptions{.headless = true}};
    GameObject& go = SceneManager::CreateScene("Colours").CreateGameObject("Setter");
    SliderColorSetter& setter = go.AddComponent<SliderColorSetter>();
    setter.SetDefaultColor(grey);
    // Both ends of a range belong to it, so 0.3 lies in the first two ranges and the earlier one,
    // red, wins. Nothing covers the values between 0.6 and 0.8, nor those outside 0 to 1, and
    // these get the default colour.
    setter.SetColorSettings({{0.0f, 0.3f, red}, {0.3f, 0.6f, green}, {0.8f, 1.0f, blue}});
    const std::pair<float, Color> cases[] = {
        {0.0f, red},  {0.3f, red},  {0.45f, green}, {0.6f, green}, {0.7f, grey},
        {0.8f, blue}, {1.0f, blue}, {1.01f, grey},  {-0.1f, grey},
    };
    for (const auto& [value, colour] : cases)
        EXPECT_EQ(setter.ColorFor(value), colour) << value;
}

class WidgetsTest : public UiFixture
{
};

TEST_F(WidgetsTest, ASliderColoursItsElementsFromTheStartAndOnEveryChange)
{
    Slider& slider = Widget<Slider>("Volume", 640, 360, 300, 30);
    // Set before the colour setter exists, so the setter has to read the slider when it wakes;
    // waiting for a change would leave the fill uncoloured.
    slider.SetValue(0.9f);
    Image& fill = Box("Fill", 640, 360, 10, 10).AddComponent<Image>();
    // Set up before it wakes, as a scene builder does.
    GameObject& holder = slider.GetGameObject();
    // While the object is inactive the added component does not wake, which leaves time to give it
    // its elements and ranges.
    holder.SetActive(false);
    SliderColorSetter& setter = holder.AddComponent<SliderColorSetter>();
    setter.SetElements({Ref<Graphic>(fill)});
    setter.SetDefaultColor(Color(0, 0, 0, 1));
    setter.SetColorSettings({{0.0f, 0.5f, Color(1, 0, 0, 1)}});
    holder.SetActive(true);
    // 0.9 is outside the single range 0 to 0.5, so the default colour shows.
    EXPECT_EQ(fill.GetColor(), Color(0, 0, 0, 1));
    // 0.5 is the inclusive end of the range, and the colour follows within the call, without a
    // step.
    slider.SetValue(0.5f);
    EXPECT_EQ(fill.GetColor(), Color(1, 0, 0, 1));
}

class SwitchTest : public UiFixture
{
protected:
    // The knob slides from x 0 (off) to 10 (on) in half a second.
    void SetUp() override
    {
        Button& button = Widget<Button>("Switch", 640, 360);
        GameObject& knob = scene.CreateGameObject("Knob");
        TweenPosition& slide = knob.AddComponent<TweenPosition>();
        slide.SetTarget(&knob.GetTransform());
        slide.SetFrom({0, 0, 0});
        slide.SetTo({10, 0, 0});
        slide.SetDuration(0.5f);
        tween = &slide;
        knobTransform = &knob.GetTransform();
        TweenPlayer& player = knob.AddComponent<TweenPlayer>();
        // The switch is given just the player; the player reaches the knob through the tween in
        // its group.
        player.SetGroup({Ref<Hollowpine::Core::Tween2::Tween>(slide)});
        toggle = &button.GetGameObject().AddComponent<Switch>();
        toggle->SetTween(&player);
        sub = toggle->OnChangeState().SubscribeScoped([this](bool state) { changes.push_back(state); });
        engine.Step();
    }
    float KnobX() const { return knobTransform->LocalPosition().x; }

    Switch* toggle = nullptr;
    TweenPosition* tween = nullptr;
    Transform* knobTransform = nullptr;
    std::vector<bool> changes;
    // Declared after `changes`, so it is destroyed before the vector its handler fills.
    ScopedSubscription sub;
};

TEST_F(SwitchTest, SetWithoutAnimationItLandsOnItsPoseAtOnce)
{
    // No step comes between the call and the checks, so the knob has to be moved by the call
    // itself.
    toggle->SetState(true, false); // StopAnimation: the end of a forward play
    EXPECT_TRUE(toggle->State());
    EXPECT_FLOAT_EQ(KnobX(), 10.0f);
    EXPECT_EQ(tween->State(), TweenState::Stop);
    toggle->SetState(false, false); // StopAnimationAtTheEnd: its start
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);

    // Animated, it slides there; after sliding off, an instant on still shows on.
    toggle->SetState(true, true);
    // After one frame the knob must be strictly between its ends; a jump to 10 would mean the
    // animation was skipped.
    engine.Step();
    EXPECT_GT(KnobX(), 0.0f);
    EXPECT_LT(KnobX(), 10.0f);
    // Forty steps outlast the half-second slide as long as each step lasts about 12.5 ms or more.
    for (int i = 0; i < 40; ++i)
        engine.Step();
    EXPECT_FLOAT_EQ(KnobX(), 10.0f);
    toggle->SetState(false, true);
    for (int i = 0; i < 40; ++i)
        engine.Step();
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    toggle->SetState(true, false);
    EXPECT_FLOAT_EQ(KnobX(), 10.0f);
    EXPECT_TRUE(changes.empty()); // setting by code reports nothing
}

TEST_F(SwitchTest, AClickFlipsItWithoutAnimationAndReportsTheNewState)
{
    // The knob is checked straight after the tap, with no wait for a slide. Unlike SetState, a tap
    // is reported, with the state it leads to.
    Tap(640, 360);
    EXPECT_TRUE(toggle->State());
    EXPECT_FLOAT_EQ(KnobX(), 10.0f);
    EXPECT_EQ(changes, std::vector<bool>{true});
    Tap(640, 360);
    EXPECT_FALSE(toggle->State());
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, AWideParentShrinksTheFittedRectOnTheNextFrame)
{
    GameObject& parent = Box("Screen", 640, 360, 1600, 900);
    GameObject& layout = Box("Layout", 640, 360, 1600, 900, &parent);
    // The fitter goes on the child and measures the parent, so the child's scale changes while its
    // size stays 1600 × 900.
    layout.AddComponent<ScaleRectFitter>();
    engine.Step();
    EXPECT_FLOAT_EQ(layout.GetTransform().LocalScale().x, 1.0f); // 16:9 fits

    // 2400 wide over 1000 high: the limit is 1000 × 1.777778.
    parent.GetComponent<RectTransform>()->SetSizeDelta({2400, 1000});
    EXPECT_FLOAT_EQ(layout.GetTransform().LocalScale().x, 1.0f);
    engine.Step();
    EXPECT_NEAR(layout.GetTransform().LocalScale().x, 1777.778f / 2400.0f, 1e-5f);
    EXPECT_NEAR(layout.GetTransform().LocalScale().y, 1777.778f / 2400.0f, 1e-5f);
}

TEST_F(WidgetsTest, AWorldPointStraightAheadIsAtTheCanvasCentre)
{
    // The result is measured from a corner of the canvas: a point in the middle reads 640, 360 and
    // not 0, 0.
    const Vector2 at = UIHelper::WorldToCanvasPosition(*canvas, *camera, {0, 0, 10});
    EXPECT_NEAR(at.x, 640.0f, 1e-3f);
    EXPECT_NEAR(at.y, 360.0f, 1e-3f);
}
