/*
 * Checks that settings are loaded, defaulted, stored and applied, and that the storage helpers
 * beneath keep their promises on disk. Constructing a SettingsController reads the default
 * preferences file and pushes the values to the mixer, haptics, quality level and frame rate; a
 * later SetValue stores and applies a single one. Preferences, haptic device and engine must
 * therefore be in place before the controller is made. Tests often open the file through a second
 * PlayerPrefs, which shows what was really written rather than what is held in memory.
 */
#include "game/startup/PlayerPrefsStorage.h"
#include "game/startup/SettingsController.h"
#include "runtime/audio/IAudioMixer.h"
#include "runtime/core/Engine.h"
#include "runtime/platform/IHapticDevice.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/render/QualitySettings.h"
#include "tests/support/RecordingVibrator.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>

#include <sys/inotify.h>
#include <unistd.h>

namespace
{

// A fresh preferences file for each test, and a device that can vibrate.
class Settings : public ::testing::Test
{
protected:
    // The device is set before any controller exists because the haptics default depends on
    // whether one is present.
    void SetUp() override
    {
        Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
        Runtime::Haptics::SetDevice(_vibrator);
    }
    // Haptics and quality level are process-wide, so whatever a test applied is put back for the
    // next one.
    void TearDown() override
    {
        Runtime::Haptics::SetDevice(nullptr);
        Runtime::Haptics::SetEnabled(true);
        Runtime::QualitySettings::SetQualityLevel(3);
    }
    Runtime::PlayerPrefs& Prefs() { return Runtime::PlayerPrefs::Default(); }

    TestSupport::TempDir _dir;
    std::shared_ptr<RecordingVibrator> _vibrator = std::make_shared<RecordingVibrator>();
    std::shared_ptr<Runtime::NullAudioMixer> _mixer = std::make_shared<Runtime::NullAudioMixer>();
};

// Counts the times a file of the folder was replaced by a rename, as a store save does. Creations
// are watched too: each save's temporary file has its own name, so the kernel cannot merge two
// identical replacements into one event.
class Replacements
{
public:
    // Non-blocking, so that reading in Of ends when no events are left instead of waiting for the
    // next. Only saves made after construction are seen, so the object has to exist before the
    // controller under test.
    explicit Replacements(const std::filesystem::path& folder) : _fd(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(_fd, 0);
        EXPECT_GE(inotify_add_watch(_fd, folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    }
    ~Replacements() { close(_fd); }
    // Returns the running total, not the number since the last call. Reading empties the queue,
    // and events for other names are dropped on the way, so one object should be asked about one
    // name only.
    int Of(const std::string& name)
    {
        // Events are read in place through a pointer into the buffer, which therefore needs their
        // alignment.
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = read(_fd, buffer, sizeof buffer)) > 0)
            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // The name is padded with null characters up to the event's length, so it is
                // compared as a C string; events without a name have length 0 and are skipped.
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && name == event->name)
                    ++_count;
                // Events vary in size: the fixed header is followed by as many bytes of name as
                // its len field says.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return _count;
    }

private:
    int _fd;
    int _count = 0;
};

float Mixer(const Runtime::NullAudioMixer& mixer, const char* name)
{
    // Lies outside the -60 to 0 dB the controller sets, so a parameter that was never written
    // cannot look like a valid volume.
    float v = 123;
    EXPECT_TRUE(mixer.GetFloat(name, v)) << name;
    return v;
}
} // namespace

TEST_F(Settings, FirstRunStoresEveryDefaultAndAppliesIt)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    // Starts away from the default 3, so the check further down proves that the level was applied.
    Runtime::QualitySettings::SetQualityLevel(0);
    SettingsController settings(_mixer);
    // A second instance reads the file itself. The fallback -1 is none of the expected values, so
    // a key that was not stored fails the check.
    Runtime::PlayerPrefs reread(_dir.Path() / "prefs.json");
    EXPECT_FLOAT_EQ(reread.GetFloat("SETTINGS_MUSIC_VOLUME", -1), 1.0f);
    EXPECT_FLOAT_EQ(reread.GetFloat("SETTINGS_SOUND_VOLUME", -1), 1.0f);
    EXPECT_EQ(reread.GetInt("SETTINGS_HAPTIC_FEEDBACK", -1), 1);
    EXPECT_EQ(reread.GetInt("SETTINGS_POWER_SAVE_MODE", -1), 0);
    EXPECT_EQ(reread.GetInt("SETTINGS_SHOW_GHOSTS", -1), 1);
    EXPECT_EQ(reread.GetInt("SETTINGS_GRAPHICS_QUALITY", -1), 3);
    EXPECT_FLOAT_EQ(Mixer(*_mixer, "MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Mixer(*_mixer, "SoundVolume"), 0.0f);
    EXPECT_EQ(Runtime::QualitySettings::GetQualityLevel(), 3);
    EXPECT_TRUE(Runtime::Haptics::Enabled());
    EXPECT_EQ(engine.Options().targetFrameRate, 60);
}

// Six defaults stored on a fresh store cost one flush, and an unchanged store none.
TEST_F(Settings, InitialisingWritesTheStoreOnceForAllSettings)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    // Watches from before the first controller, so the save of the defaults is counted.
    Replacements replaced(_dir.Path());
    {
        SettingsController settings(_mixer);
    }
    // The controller is already gone here, so the single save covers its destruction too.
    EXPECT_EQ(replaced.Of("prefs.json"), 1);
    SettingsController again(_mixer);
    EXPECT_EQ(replaced.Of("prefs.json"), 1);
    // One explicit set adds exactly one save, taking the total from 1 to 2.
    again.ShowGhosts.SetValue(false);
    EXPECT_EQ(replaced.Of("prefs.json"), 2);
}

TEST_F(Settings, WithoutVibrationHapticsDefaultOff)
{
    // Must come before the controller, which decides the default while it is constructed.
    Runtime::Haptics::SetDevice(nullptr);
    SettingsController settings(_mixer);
    EXPECT_FALSE(SettingsController::IsHapticFeedbackAvailable());
    EXPECT_FALSE(settings.HapticFeedback.Value());
    EXPECT_FALSE(Runtime::Haptics::Enabled());
}

TEST_F(Settings, StoredValuesAreReadAndApplied)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Prefs().SetFloat("SETTINGS_MUSIC_VOLUME", 0.5f);
    Prefs().SetFloat("SETTINGS_SOUND_VOLUME", 0.0f);
    Prefs().SetInt("SETTINGS_HAPTIC_FEEDBACK", 0);
    Prefs().SetInt("SETTINGS_POWER_SAVE_MODE", 2); // above 0 reads as true
    Prefs().SetInt("SETTINGS_SHOW_GHOSTS", 0);
    Prefs().SetInt("SETTINGS_GRAPHICS_QUALITY", 7); // passed on unchanged
    SettingsController settings(_mixer);
    // Half volume is 20 * log10(0.5) = -6.0206 dB. Zero has no finite logarithm, so it is set to
    // the floor of -60 dB.
    EXPECT_NEAR(Mixer(*_mixer, "MusicVolume"), -6.0206f, 1e-3);
    EXPECT_FLOAT_EQ(Mixer(*_mixer, "SoundVolume"), -60.0f);
    EXPECT_FALSE(Runtime::Haptics::Enabled());
    EXPECT_TRUE(settings.PowerSaveMode.Value());
    EXPECT_EQ(engine.Options().targetFrameRate, 30);
    EXPECT_FALSE(settings.ShowGhosts.Value());
    EXPECT_EQ(Runtime::QualitySettings::GetQualityLevel(), 7);
    EXPECT_EQ(Prefs().GetInt("SETTINGS_POWER_SAVE_MODE"), 1); // rewritten as read
}

TEST_F(Settings, EverySetWritesFlushesAndNotifiesEvenWhenUnchanged)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    SettingsController settings(_mixer);
    std::vector<float> seen;
    // Subscribed after construction, so the list holds only the two sets below. The first repeats
    // the default 1.0 and is still reported.
    settings.MusicVolume.OnValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    settings.MusicVolume.SetValue(1.0f);
    settings.MusicVolume.SetValue(2.0f); // not validated; clamped only for the mixer
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 2.0f}));
    // The stored 2.0 is limited to 1 on its way to the mixer, which gives 0 dB, while the file
    // keeps 2.0.
    EXPECT_FLOAT_EQ(Mixer(*_mixer, "MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Runtime::PlayerPrefs(_dir.Path() / "prefs.json").GetFloat("SETTINGS_MUSIC_VOLUME"), 2.0f);

    settings.PowerSaveMode.SetValue(true);
    EXPECT_EQ(engine.Options().targetFrameRate, 30);
    settings.PowerSaveMode.SetValue(false);
    EXPECT_EQ(engine.Options().targetFrameRate, 60);
    settings.GraphicsQuality.SetValue(1);
    EXPECT_EQ(Runtime::QualitySettings::GetQualityLevel(), 1);
    settings.HapticFeedback.SetValue(false);
    // The device is still attached, so nothing but the switch can have stopped this play.
    Runtime::Haptics::Play(Runtime::HapticKind::Success);
    EXPECT_TRUE(_vibrator->Played.empty());
}

TEST(SettingsVolume, DecibelsOfVolume)
{
    struct Case
    {
        float Volume, Decibels;
    };
    // 0.001 gives 20 * log10(0.001) = -60, just the floor, so anything quieter, zero or negative
    // ends there as well. Volumes above 1 count as 1, and a value that is not a number comes out
    // as full volume.
    for (Case c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0, -60}, Case{-1, -60}, Case{0.001f, -60},
                   Case{3, 0}, Case{NAN, 0}})
        EXPECT_NEAR(SettingsController::VolumeToDecibels(c.Volume), c.Decibels, 1e-3) << c.Volume;
}

TEST_F(Settings, PlayerPrefsStorageForms)
{
    PlayerPrefsStorage::SaveToInt("I", 4);
    PlayerPrefsStorage::SaveToFloat("F", 2.5f);
    PlayerPrefsStorage::SavetoString("S", "text");
    std::map<std::string, int> data{{"a", 1}};
    EXPECT_EQ(PlayerPrefsStorage::SaveToJson("J", data), "{\"a\":1}");
    // Opened after the saves without any explicit flush, so finding the values here shows that
    // each save reached the file.
    Runtime::PlayerPrefs reread(_dir.Path() / "prefs.json");
    EXPECT_EQ(reread.GetInt("I"), 4);
    EXPECT_EQ(reread.GetString("J"), "{\"a\":1}");
    EXPECT_EQ(PlayerPrefsStorage::LoadFromInt("I"), 4);
    EXPECT_FLOAT_EQ(PlayerPrefsStorage::LoadFromFloat("F"), 2.5f);
    EXPECT_EQ(PlayerPrefsStorage::LoadFromString("S"), "text");
    EXPECT_EQ((PlayerPrefsStorage::LoadFromJson<std::map<std::string, int>>("J")), data);
    // Missing keys give a neutral value instead of an error: zero, an empty map, or for strings a
    // result that tests false, which keeps "not stored" apart from stored text.
    EXPECT_EQ(PlayerPrefsStorage::LoadFromInt("none"), 0);
    EXPECT_FLOAT_EQ(PlayerPrefsStorage::LoadFromFloat("none"), 0.0f);
    EXPECT_FALSE(PlayerPrefsStorage::LoadFromString("none"));
    EXPECT_TRUE((PlayerPrefsStorage::LoadFromJson<std::map<std::string, int>>("none")).empty());
    PlayerPrefsStorage::Clear("I");
    EXPECT_FALSE(PlayerPrefsStorage::HasKey("I"));

    // Unreadable text is kept aside, whatever its kind, not dropped.
    PlayerPrefsStorage::SavetoString("J", "[1");
    // "[1" is not complete JSON, so the load gives an empty map and moves the text to
    // J_UNREADABLE.
    EXPECT_TRUE((PlayerPrefsStorage::LoadFromJson<std::map<std::string, int>>("J")).empty());
    // This time the key holds a number, not text. The first spare name is taken, so the 7 goes to
    // J_UNREADABLE_2 as "7" and the earlier text is not overwritten.
    PlayerPrefsStorage::SaveToInt("J", 7);
    EXPECT_TRUE((PlayerPrefsStorage::LoadFromJson<std::map<std::string, int>>("J")).empty());
    EXPECT_EQ(Runtime::PlayerPrefs(_dir.Path() / "prefs.json").GetString("J_UNREADABLE"), "[1");
    EXPECT_EQ(Runtime::PlayerPrefs(_dir.Path() / "prefs.json").GetString("J_UNREADABLE_2"), "7");
    // Setting the value aside also removes the original key, so the next load finds nothing stored
    // rather than failing on the same text again.
    EXPECT_FALSE(PlayerPrefsStorage::HasKey("J"));
    EXPECT_FALSE(Runtime::PlayerPrefs(_dir.Path() / "prefs.json").HasKey("I"));
}
