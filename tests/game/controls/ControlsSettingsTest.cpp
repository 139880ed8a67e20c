/*
 * Checks that the controls settings reach the disk at once and come back intact. Tests change the
 * current settings, then read the same file through a second PlayerPrefs or point the default
 * store at it again and construct a new ControlsSettings, which stands for the next start of the
 * game. A recording vibrator shows whether a haptic effect was really played.
 */
#include "ControlsFixture.h"
#include "tests/support/RecordingVibrator.h"

#include <vector>

using A = ControlAction;
using S = ControlSlot;

using ControlsSettingsTest = ControlsFixture;

TEST_F(ControlsSettingsTest, ABindingIsStoredAtOnceAndReadByTheNextStart)
{
    EXPECT_EQ(Settings().Bindings(), ControlBindings::Defaults());
    int changes = 0;
    auto subscription = Settings().OnBindingsChanged.SubscribeScoped([&] { ++changes; });
    ASSERT_TRUE(Settings().SetBinding(A::Accelerate, S::Key, "k"));
    // A keyboard key is refused for the pad slot, and a refused change raises no event, so the
    // count stays at 1.
    EXPECT_FALSE(Settings().SetBinding(A::Accelerate, S::Pad, "w"));
    EXPECT_EQ(changes, 1);

    // What is on disk, read as a new start would.
    Runtime::PlayerPrefs stored(dir.Path() / "prefs.json");
    EXPECT_TRUE(stored.HasKey(ControlsSettings::BindingsKey));
    // Opens the file again as the default store. This must come before next is constructed,
    // because next reads its bindings from there.
    Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json");
    ControlsSettings next;
    EXPECT_EQ(next.Bindings().Get(A::Accelerate, S::Key), "k");
    EXPECT_EQ(next.Bindings().Get(A::Accelerate, S::Pad), "");
}

TEST_F(ControlsSettingsTest, VibrationStrengthIsClampedStoredAndScalesTheHapticFacility)
{
    auto vibrator = std::make_shared<RecordingVibrator>();
    Runtime::Haptics::SetDevice(vibrator);
    Runtime::Haptics::SetEnabled(true);
    // Each pair is the strength asked for and the one kept within 0 to 100, so 150 becomes 100 and
    // -5 becomes 0. The pair ending in 0 must stay last, as the silent check after the loop relies
    // on it.
    for (auto [asked, kept] : std::vector<std::pair<int, int>>{{40, 40}, {150, 100}, {-5, 0}})
    {
        Settings().SetVibrationStrength(asked);
        EXPECT_EQ(Settings().VibrationStrength(), kept);
        EXPECT_FLOAT_EQ(Runtime::Haptics::Strength(), kept / 100.0f);
        EXPECT_EQ(
            Runtime::PlayerPrefs(dir.Path() / "prefs.json").GetInt(ControlsSettings::VibrationStrengthKey),
            kept);
    }
    // At 0 % nothing fires, whatever the switch says; above it the kind plays.
    Runtime::Haptics::Play(Runtime::HapticKind::HeavyImpact);
    EXPECT_TRUE(vibrator->Played.empty());
    Settings().SetVibrationStrength(30);
    Runtime::Haptics::Play(Runtime::HapticKind::HeavyImpact);
    EXPECT_EQ(vibrator->Played, std::vector<Runtime::HapticKind>{Runtime::HapticKind::HeavyImpact});

    // A stored strength out of range reads clamped.
    Runtime::PlayerPrefs::Default().SetInt(ControlsSettings::VibrationStrengthKey, 900);
    // The value 900 was written straight to the store, past the setter, so the clamp has to happen
    // on reading too.
    EXPECT_EQ(ControlsSettings().VibrationStrength(), 100);
}

TEST_F(ControlsSettingsTest, ResetBringsBackTheDefaultsAndFullVibration)
{
    ASSERT_TRUE(Settings().SetBinding(A::Boost, S::Key, "e"));
    Settings().SetVibrationStrength(10);
    Settings().ResetToDefaults();
    EXPECT_EQ(Settings().Bindings(), ControlBindings::Defaults());
    EXPECT_EQ(Settings().VibrationStrength(), 100);
    // Reading the file again proves that the reset was stored and not just applied in memory.
    Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json");
    EXPECT_EQ(ControlsSettings().Bindings(), ControlBindings::Defaults());
}

TEST_F(ControlsSettingsTest, DamagedStoredBindingsFallBackToTheDefaults)
{
    // Damage is handled entry by entry: the readable Accelerate key is kept, and only Boost goes
    // back to its default.
    Runtime::PlayerPrefs::Default().SetString(ControlsSettings::BindingsKey,
                                              "1;Accelerate.Key=k;Boost.Key=\x01\x02");
    ControlsSettings read;
    EXPECT_EQ(read.Bindings().Get(A::Accelerate, S::Key), "k");
    EXPECT_EQ(read.Bindings().Get(A::Boost, S::Key), "space");
}
