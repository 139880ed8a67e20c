/*
 * Drives the real menu scene the way a player would: Start loads it, Click and Switch raise events
 * on visible widgets, and the tests then compare the focused window and the stored data. Each test
 * has its own temporary data folder and preferences file, so nothing stored carries over from one
 * test to another. Within a test the folder outlives the engine, which lets the first test restart
 * the menu on the same data.
 */
#include "content/scenes/MenuScene.h"
#include "content/ui/RaceHudTemplate.h"
#include "game/core/common/Builder.h"
#include "game/core/ui/WindowManager.h"
#include "game/menus/components/Switch.h"
#include "game/models/application/CarData.h"
#include "game/models/application/GarageData.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/IHapticDevice.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Toggle.h"
#include "tests/game/menus/MenuProbe.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Runtime;
using Hollowpine::Core::UI::WindowManager;
using Montaro::Models::Application::GarageData;

namespace
{
// The menu scene as the program builds it, headless, on a fresh data folder.
class MenuSceneTest : public ::testing::Test
{
protected:
    MenuSceneTest()
    {
        Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Paths::SetPersistentDataPath(data.Path());
        PlayerPrefs::UseDefaultFile(data.Path() / "prefs.json");
        RegisterMenuScene();
    }
    // The path overrides are static state and would outlast the fixture, so they are dropped here.
    ~MenuSceneTest() override { Paths::ResetOverrides(); }

    // Starts an engine on the menu and runs it until the main menu is open.
    void Start()
    {
        // The new engine is built before the assignment destroys an old one, so a test that
        // restarts the menu resets engine first.
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
        ASSERT_TRUE(SceneManager::LoadScene(MenuSceneName));
        // The limit is 120 frames, two seconds of game time. A menu that does not open in that
        // time fails the assertion below instead of looping forever.
        for (int frame = 0; frame < 120 && Focused() != "MainMenuWindow"; ++frame)
            engine->Step();
        ASSERT_EQ(Focused(), "MainMenuWindow");
    }
    // Turns game seconds into frames at the engine's 60 per second: 1.5 s is 90 frames. No real
    // time is waited for.
    void Run(double seconds) { engine->RunFrames(static_cast<int64_t>(seconds * 60.0)); }

    static std::string Focused() { return MenuProbe::Focused(); }
    template <class T> static T* Visible(const std::string& name) { return MenuProbe::Visible<T>(name); }
    // A click on a visible button, then a frame for what it started.
    void Click(const std::string& name)
    {
        UI::Button* button = Visible<UI::Button>(name);
        ASSERT_NE(button, nullptr) << name << " is not visible";
        button->onClick.Raise();
        engine->Step();
    }
    // A tab of the garage is a toggle, an option a switch flipped by a click on its button.
    void Switch(const std::string& name, bool on)
    {
        // Toggles are looked up first and set directly. A switch can only be flipped, so it is
        // clicked just when its state differs from the wanted one; asking for the state it already
        // has raises no click.
        if (UI::Toggle* toggle = Visible<UI::Toggle>(name))
            toggle->SetIsOn(on);
        else
        {
            ::Switch* option = Visible<::Switch>(name);
            ASSERT_NE(option, nullptr) << name << " is not visible";
            if (option->State() != on)
                option->GetComponent<UI::Button>()->onClick.Raise();
        }
        engine->Step();
    }

    // Declared before the engine, so it is destroyed after it and the folder exists as long as the
    // engine does.
    TestSupport::TempDir data;
    std::unique_ptr<Engine> engine;
};
} // namespace

TEST_F(MenuSceneTest, TheWelcomeWindowComesTwoSecondsAfterTheFirstStartOnly)
{
    Start();
    // The two checks lie on either side of the two seconds: no welcome window after 1.5 s, the
    // welcome window after 2.5 s.
    Run(1.5);
    EXPECT_EQ(Focused(), "MainMenuWindow");
    Run(1.0);
    EXPECT_EQ(Focused(), "WelcomeWindow");
    Click("Accept");
    EXPECT_EQ(Focused(), "MainMenuWindow");

    // Ends the first run but keeps the data folder and preferences, so the second start finds the
    // welcome window already accepted. The 3 s that follow go well past the moment it would open.
    engine.reset();
    Start();
    Run(3.0);
    EXPECT_EQ(Focused(), "MainMenuWindow");
}

TEST_F(MenuSceneTest, GarageChangesAreStoredWhenTheGarageCloses)
{
    Start();
    Click("Garage");
    ASSERT_EQ(Focused(), "CarCustomizationWindow");
    Click("Skin 2");
    Switch("Color0", true);
    Click("Colour 3");
    // Nothing is written while the garage is open.
    EXPECT_EQ(PlayerPrefs::Default().GetString(GarageData::Key), "");
    Click("Back");
    EXPECT_EQ(Focused(), "MainMenuWindow");

    std::shared_ptr<GarageData> stored = GarageData::Load();
    ASSERT_NE(stored, nullptr);
    const auto& graphics = *stored->GetSelectedCar()->Graphics;
    // Button names count from 1 and stored values from 0: "Skin 2" is stored as 1 and "Colour 3"
    // as 2.
    EXPECT_EQ(graphics.SkinID(), 1);
    EXPECT_EQ(graphics.Color0(), 2);
}

TEST_F(MenuSceneTest, ACarAddedByTypeIsSelected)
{
    Start();
    Click("Garage");
    Click("AddCar");
    ASSERT_EQ(Focused(), "SelectCarTypeWindow");
    Click("Bison");
    EXPECT_EQ(Focused(), "CarCustomizationWindow");
    EXPECT_NE(Visible<UI::Button>("Car 5"), nullptr);
    Click("Back");
    std::shared_ptr<GarageData> stored = GarageData::Load();
    ASSERT_NE(stored, nullptr);
    // The garage starts with four cars, so the new one is the fifth: button "Car 5", but slot 4,
    // since slots count from 0.
    ASSERT_EQ(stored->Cars().size(), 5u);
    EXPECT_EQ(stored->SelectedSlot(), 4);
    EXPECT_EQ(stored->GetSelectedCar()->CarID, 3);
}

TEST_F(MenuSceneTest, WithoutHapticsTheSwitchSnapsBackOffAndStaysStoredOff)
{
    Haptics::SetDevice(nullptr); // a device that cannot vibrate
    Start();
    Click("Settings");
    ASSERT_EQ(Focused(), "OptionsWindow");
    Switch("Haptics", true);
    EXPECT_FALSE(Visible<::Switch>("Haptics")->State());
    // The default of -1 tells a stored 0 from a key that was never written, so this also proves
    // that the refusal was saved.
    EXPECT_EQ(PlayerPrefs::Default().GetInt(SettingsController::HapticFeedbackKey, -1), 0);
    // A switch that needs no device still turns on and is stored, so the snap back belongs to
    // haptics alone.
    Switch("PowerSave", true);
    EXPECT_EQ(PlayerPrefs::Default().GetInt(SettingsController::PowerSaveModeKey, -1), 1);
}

TEST_F(MenuSceneTest, ThePBGhostAndColourBlindSwitchesShowAndStoreTheirSettings)
{
    // Written before the menu starts, so the switch has to show a stored value. The 0 is stored
    // explicitly, which tests reading rather than a default.
    PlayerPrefs::Default().SetInt(SettingsController::ShowPersonalBestGhostKey, 0);
    Start();
    Click("Settings");
    ASSERT_EQ(Focused(), "OptionsWindow");
    ASSERT_NE(Visible<::Switch>("PersonalBestGhost"), nullptr);
    EXPECT_FALSE(Visible<::Switch>("PersonalBestGhost")->State()) << "shows the stored value";
    ASSERT_NE(Visible<::Switch>("ColourBlindPalette"), nullptr);
    EXPECT_FALSE(Visible<::Switch>("ColourBlindPalette")->State()) << "off by default";
    Switch("PersonalBestGhost", true);
    Switch("ColourBlindPalette", true);
    EXPECT_EQ(PlayerPrefs::Default().GetInt(SettingsController::ShowPersonalBestGhostKey, -1), 1);
    EXPECT_EQ(PlayerPrefs::Default().GetInt(SettingsController::ColourBlindPaletteKey, -1), 1);
    // The nitro display's switch is what the next race reads.
    PlayerPrefs::Default().DeleteKey(NitroDisplayKey);
    // With the key deleted the display falls back to the gauge. The switch then has to change what
    // StoredNitroDisplay returns in both directions.
    EXPECT_EQ(StoredNitroDisplay(), NitroDisplay::Gauge);
    Switch("NitroBottles", true);
    EXPECT_EQ(StoredNitroDisplay(), NitroDisplay::Bottles);
    Switch("NitroBottles", false);
    EXPECT_EQ(StoredNitroDisplay(), NitroDisplay::Gauge);
}

TEST_F(MenuSceneTest, ClosingTheMainMenuAsksBeforeQuittingAndCancelReturns)
{
    Start();
    // The main menu is the focused window here. Closing it brings up the question instead of
    // ending the program, and Cancel has to give the focus back.
    WindowManager::Instance()->CloseFocusedWindow();
    engine->Step();
    EXPECT_EQ(Focused(), "CloseAppWindow");
    Click("Cancel");
    EXPECT_EQ(Focused(), "MainMenuWindow");
}
