/*
 * Plays looping constant-level sources through the fixture's shared mixer and measures how loud
 * the scene is once the player's volumes change. Loop starts a source in a chosen group, a
 * SettingsController built on the same mixer receives the new values, and Level() is read after
 * two more frames.
 */
#include "game/startup/SettingsController.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/game/audio/AudioSceneFixture.h"
#include "tests/support/TestPaths.h"

namespace
{
class SettingsVolumes : public AudioSceneFixture
{
protected:
    SettingsVolumes() { Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json"); }
    Runtime::AudioSource& Loop(Runtime::AudioGroup group, float value)
    {
        Runtime::AudioSource& source =
            Runtime::CreateGameObject("Source").AddComponent<Runtime::AudioSource>();
        source.SetClip(Constant(value, 30.0f));
        source.SetGroup(group);
        source.SetLoop(true);
        source.Play();
        return source;
    }
    TestSupport::TempDir dir;
};
} // namespace

// The player's volumes reach the engine's mixer: half is about -6 dB, none is -60 dB, and the sound
// setting covers the interface sounds too.
TEST_F(SettingsVolumes, ThePlayersVolumesSetTheMixersGroups)
{
    SettingsController settings(audio.SharedMixer());
    Loop(Runtime::AudioGroup::Music, 0.4f);
    Frames(2);
    EXPECT_NEAR(Level(), 0.4f, 1e-4f);

    settings.MusicVolume.SetValue(0.5f);
    Frames(2);
    // The linear setting scales the amplitude, so 0.4 * 0.5 = 0.2. In decibels that is 20 *
    // log10(0.5) = -6.02.
    EXPECT_NEAR(Level(), 0.2f, 1e-3f);
    float db = 0.0f;
    ASSERT_TRUE(audio.Mixer().GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, -6.02f, 0.01f);

    settings.MusicVolume.SetValue(0.0f);
    Loop(Runtime::AudioGroup::UI, 0.4f);
    settings.SoundVolume.SetValue(0.25f);
    Frames(2);
    // The music loop is still running at -60 dB, a gain of 0.001, and adds 0.0004. The interface
    // loop adds 0.4 * 0.25 = 0.1.
    EXPECT_NEAR(Level(), 0.4f * 0.001f + 0.1f, 1e-3f);
}
