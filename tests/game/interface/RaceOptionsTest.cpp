/*
 * Drives the options window and the on-screen control layouts together in a headless engine. Both
 * presenters get the same layout object from one container, so a click in the window's view
 * changes the shared selection, and the display reacts by switching which layout object is active.
 * The other controls are followed to where their values end up: the quality level, the mixer, the
 * saved preferences and the settings object.
 */
#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/interface/InputLayoutsPresenter.h"
#include "game/menus/OptionsWindowPresenter.h"
#include "game/menus/OptionsWindowView.h"
#include "game/startup/SettingsController.h"
#include "runtime/audio/IAudioMixer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/render/QualitySettings.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

// The options window as the race interface holds it: the scene's settings and the same control
// layout the display follows, so each change shows at once.
TEST(RaceOptions, ChangesApplyAtOnceAndTheLayoutButtonMovesTheDisplaysLayout)
{
    TestSupport::TempDir dir;
    // The preferences are pointed at the temporary directory before the settings and the layout
    // are built, so the save read back below lands there and not in a file shared with other runs.
    Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json");
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    auto mixer = std::make_shared<Runtime::NullAudioMixer>();
    IOCContainer container;
    auto settings = std::make_shared<SettingsController>(mixer);
    container.Set(settings);
    // The count matches the two objects given to the display, so the selection runs 0, 1 and back
    // to 0.
    auto layout = std::make_shared<UserInputLayout>(2);
    container.Set(layout);

    // The display's two layouts.
    Runtime::GameObject& display = Runtime::CreateGameObject("InputLayouts");
    Runtime::GameObject& arrows = Runtime::CreateGameObject("Arrows");
    Runtime::GameObject& wheel = Runtime::CreateGameObject("Wheel");
    display.AddComponent<InputLayoutsView>().SetLayouts({&arrows, &wheel});
    auto& layouts = display.AddComponent<InputLayoutsPresenter>();
    Hollowpine::Core::Architecture::DI::Inject(layouts, container);
    layouts.DoInitialize();
    ASSERT_TRUE(arrows.ActiveSelf());

    Runtime::GameObject& window = Runtime::CreateGameObject("OptionsWindow");
    auto& view = window.AddComponent<OptionsWindowView>();
    auto& options = window.AddComponent<OptionsWindowPresenter>();
    Hollowpine::Core::Architecture::DI::Inject(options, container);
    options.DoInitialize();

    view.UI_InputLayoutClick();
    EXPECT_EQ(layout->GetCurrent(), 1);
    EXPECT_TRUE(wheel.ActiveSelf());
    EXPECT_FALSE(arrows.ActiveSelf());
    // The fallback -1 is no layout's index, so a key that was not written fails here instead of
    // passing by chance.
    EXPECT_EQ(Runtime::PlayerPrefs::Default().GetInt(UserInputLayout::_saveKey, -1), 1);
    view.UI_InputLayoutClick(); // two layouts: back to the first
    EXPECT_TRUE(arrows.ActiveSelf());

    view.UI_GraphicsDropdownValueChanged(1);
    EXPECT_EQ(Runtime::QualitySettings::GetQualityLevel(), 1);
    view.UI_MusicSliderValueChanged(0.5f);
    float music = 0.0f;
    ASSERT_TRUE(mixer->GetFloat(SettingsController::MusicVolumeParameter, music));
    EXPECT_NEAR(music, SettingsController::VolumeToDecibels(0.5f), 1e-4f);
    view.UI_GhostsSwitchValueChanged(false); // read by the next race's ghost manager
    EXPECT_FALSE(settings->ShowGhosts.Value());
    // The level is set through a static call and not through an object of this test, so the 1
    // chosen above is replaced before the test ends.
    Runtime::QualitySettings::SetQualityLevel(3);
}
