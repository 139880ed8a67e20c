/*
 * Checks how a time gap against a reference run reaches the screen: its sign, mark, colour and how
 * long it stays visible. The fixture builds a small widget tree in a headless engine and keeps
 * pointers to the parts that the tests read. One test hands fixed gaps straight to the view; the
 * other drives a car through split lines, so that tracker, presenter and view work as a chain. The
 * engine is stepped by hand at 0.02 s a frame, so durations are counted in steps.
 */
#include "game/interface/GapPresenter.h"
#include "game/interface/GapView.h"
#include "game/race/Race.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace
{
// Both palettes share the white in the middle and differ in the first and last colours, so a match
// with one of those also proves which palette was used.
const GapPalette Usual{{0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}};
const GapPalette ColourBlind{{0, 0, 1, 1}, {1, 1, 1, 1}, {1, 0.6f, 0, 1}};

class GapDisplayTest : public ::testing::Test
{
protected:
    GapDisplayTest()
    {
        // The preferences go to the temporary folder before the settings object is made, so a
        // stored choice on the machine cannot change the expected colours.
        Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json");
        settings = std::make_shared<SettingsController>(nullptr);
        Runtime::Scene& scene = Runtime::SceneManager::GetActiveScene();
        Runtime::GameObject& go = scene.CreateGameObject("GapDisplay");
        Runtime::GameObject& plate = scene.CreateGameObject("GapPlate");
        // The view sits on the parent and the plate below it is what gets hidden, so the view's
        // own object stays active while no gap is shown.
        plate.GetTransform().SetParent(&go.GetTransform(), false);
        plate.AddComponent<Runtime::UI::RectTransform>();
        auto& image = plate.AddComponent<Runtime::UI::Image>();
        gap = &MakeText(scene, plate, "Gap");
        mark = &MakeText(scene, plate, "GapMark");
        view = &go.AddComponent<GapView>();
        view->SetWidgets({&plate, gap, mark, &image}, Usual, ColourBlind);
        root = &plate;
    }
    // Runs before the members are destroyed, so the default preferences let go of the file while
    // its folder still exists.
    ~GapDisplayTest() override { Runtime::PlayerPrefs::UseDefaultFile({}); }

    static Runtime::UI::Text& MakeText(Runtime::Scene& scene, Runtime::GameObject& parent, const char* name)
    {
        Runtime::GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        go.AddComponent<Runtime::UI::RectTransform>();
        return go.AddComponent<Runtime::UI::Text>();
    }

    TestSupport::TempDir dir;
    // Members are built before the constructor's body runs, so the engine already exists when the
    // body asks for the active scene.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.02}};
    std::shared_ptr<SettingsController> settings;
    GapView* view = nullptr;
    Runtime::GameObject* root = nullptr;
    Runtime::UI::Text* gap = nullptr;
    Runtime::UI::Text* mark = nullptr;
};
} // namespace

TEST_F(GapDisplayTest, SignMarkAndColourOfAheadBehindAndLevelInBothPalettes)
{
    struct Case
    {
        float Gap;
        bool ColourBlind;
        const char* Text;
        const char* Mark;
        Runtime::Color Color;
    };
    // A negative gap means ahead. Some texts are split in two literals because a hex escape takes
    // in every hex digit that follows: written together, the 0 of "0.352" would become part of the
    // escape.
    const Case cases[] = {
        {-0.352f, false,
         "\xE2\x88\x92"
         "0.352",
         "\xE2\x96\xBC", Usual.Ahead},
        {0.352f, false, "+0.352", "\xE2\x96\xB2", Usual.Behind},
        {-0.352f, true,
         "\xE2\x88\x92"
         "0.352",
         "\xE2\x96\xBC", ColourBlind.Ahead},
        {0.352f, true, "+0.352", "\xE2\x96\xB2", ColourBlind.Behind},
        {0.0f, true,
         "\xC2\xB1"
         "0.000",
         "=", ColourBlind.Equal},
    };
    EXPECT_FALSE(root->ActiveSelf()) << "hidden until the first checkpoint";
    for (const Case& c : cases)
    {
        view->ShowGap(c.Gap, c.ColourBlind);
        EXPECT_TRUE(root->ActiveSelf());
        EXPECT_EQ(gap->GetText(), c.Text);
        EXPECT_EQ(mark->GetText(), c.Mark);
        EXPECT_EQ(gap->GetColor(), c.Color) << c.Gap << " " << c.ColourBlind;
        EXPECT_EQ(mark->GetColor(), c.Color);
    }
}

TEST_F(GapDisplayTest, ThePresenterShowsTheGapAtEachPassInThePaletteOfTheMomentForTwoSeconds)
{
    Runtime::Scene& scene = Runtime::SceneManager::GetActiveScene();
    Runtime::GameObject& car = scene.CreateGameObject("Car");
    // Starts 5 m before the line, at the same place as the reference's first frame, so the car
    // really crosses z = 0.
    car.GetTransform().SetPosition({0, 0, -5});
    Race race;
    SplitTracker& tracker = scene.CreateGameObject("Splits").AddComponent<SplitTracker>();
    // The line at z = 0 and checkpoints at 100 and 200.
    tracker.Setup(race,
                  {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 10.0f},
                   {{0, 0, 100}, {0, 0, 1}, {1, 0, 0}, 10.0f},
                   {{0, 0, 200}, {0, 0, 1}, {1, 0, 0}, 10.0f}},
                  1, car.GetTransform());
    // The reference passes 100 at 2.5 s and 200 at 10 s.
    tracker.SetReference(std::vector<GhostMovementFrame>{{0.0f, {0, 0, -5}, {}},
                                                         {0.1f, {0, 0, 5}, {}},
                                                         {2.5f, {0, 0, 100}, {}},
                                                         {2.6f, {0, 0, 101}, {}},
                                                         {10.0f, {0, 0, 200}, {}},
                                                         {10.1f, {0, 0, 201}, {}}},
                         "PB");
    ASSERT_TRUE(tracker.HasReference());
    auto& presenter = view->GetGameObject().AddComponent<GapPresenter>();
    presenter.SetSettings(settings);
    presenter.SetSplitTracker(tracker);
    presenter.DoInitialize();

    // The player drives at 50 m/s from the start: past 100 at ~2.1 s, ahead; past 200 at ~4.1 s.
    race.Start();
    // One metre and one step of 0.02 s per turn give the 50 m/s. The car keeps its place between
    // calls, so targets must grow: one already reached moves nothing.
    const auto driveTo = [&](float z)
    {
        while (car.GetTransform().Position().z < z)
        {
            car.GetTransform().SetPosition(car.GetTransform().Position() + Runtime::Vector3(0, 0, 1.0f));
            engine.Step();
        }
    };
    driveTo(99.0f);
    EXPECT_FALSE(root->ActiveSelf()) << "the start line is no split";
    driveTo(101.0f);
    ASSERT_TRUE(root->ActiveSelf());
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // text begins with the minus sign.
    EXPECT_EQ(gap->GetText().rfind("\xE2\x88\x92", 0), 0u) << gap->GetText();
    EXPECT_EQ(gap->GetColor(), Usual.Ahead);

    // Two seconds later the gap is gone; the palette switched meanwhile colours the next one.
    for (int i = 0; i < 110; ++i)
        engine.Step();
    // 110 steps are 2.2 s, a little more than the two seconds a gap is shown.
    EXPECT_FALSE(root->ActiveSelf());
    settings->ColourBlindPalette.SetValue(true);
    driveTo(201.0f);
    ASSERT_TRUE(root->ActiveSelf());
    EXPECT_EQ(gap->GetColor(), ColourBlind.Ahead);
    // The start line counts as a pass although it shows no gap, so index 2 is the checkpoint at
    // 200.
    ASSERT_EQ(tracker.Passes().size(), 3u);
    // The car stood still for 2.2 s at z = 101, so it reaches 200 at about 6.3 s against the
    // reference's 10 s: a gap near -3.7 s.
    EXPECT_LT(*tracker.GapAt(2), -3.0f);
}
