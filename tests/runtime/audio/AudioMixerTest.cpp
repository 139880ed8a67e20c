/*
 * Plays sine tones of known level through the mixer and measures what comes out. Levels in
 * decibels simply add up along the way from clip to voice, group, snapshot and master, so the
 * expected values are sums. Other tests follow the voices: how pitch and clip rate combine, how
 * voices are stolen, ended and paused. Commands wait in a queue of limited size that rendering
 * empties, so a mixer that is never rendered stops taking them.
 */
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioClip.h"
#include "tests/runtime/audio/AudioTestSignals.h"

#include <gtest/gtest.h>

using Runtime::AudioGroup;
using Runtime::AudioMixer;
using Runtime::VoiceParams;

namespace
{
// 10^(-6 / 20) = 0.501187.
constexpr float MinusSixDb = 0.501187f;
} // namespace

TEST(AudioMixer, AClipAtMinusSixDecibelsComesOutAtMinusSixInItsGroup)
{
    // Each group gets a new mixer, so the tones do not add up.
    for (AudioGroup group : {AudioGroup::Music, AudioGroup::Sound, AudioGroup::UI})
    {
        AudioMixer mixer;
        mixer.Play(AudioTest::Sine(1000.0f, 1.0f), VoiceParams{.Volume = MinusSixDb, .Group = group});
        const std::vector<float> out = AudioTest::RenderLeft(mixer, 0.5);
        // After the first block, whose gain ramps up from silence.
        EXPECT_NEAR(AudioTest::PeakDb(out, 512), -6.0f, 0.05f) << Runtime::AudioGroupNames[size_t(group)];
    }
}

TEST(AudioMixer, GroupVolumesAndSnapshotsSetTheLevel)
{
    AudioMixer mixer;
    // The clip itself is at -6 dB, and looping keeps it sounding through all the renders below.
    // With the group at -12 the sum is -18, and with the master at -3 it is -21.
    mixer.Play(AudioTest::Sine(1000.0f, 3.0f, MinusSixDb), VoiceParams{.Loop = true});
    mixer.SetGroupVolume(AudioGroup::Sound, -12.0f);
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.2), 512), -18.0f, 0.05f);

    // The master carries the group: both add.
    mixer.SetGroupVolume(AudioGroup::Master, -3.0f);
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.2), 512), -21.0f, 0.05f);
    // Another group's volume leaves this one alone.
    mixer.SetGroupVolume(AudioGroup::Music, -40.0f);
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.2), 512), -21.0f, 0.05f);

    // A snapshot moves the group's level over its time, on top of the volume set.
    Runtime::AudioMixerSnapshot quiet;
    quiet[AudioGroup::Sound] = -10.0f;
    // The fade is even in decibels: from -21 through -26 at half time to -31 at the end.
    mixer.TransitionTo(quiet, 0.5f);
    const std::vector<float> during = AudioTest::RenderLeft(mixer, 0.5);
    const std::vector<float> firstTenth(during.begin(), during.begin() + 4800);
    // Samples 11520 to 12480 are 0.24 to 0.26 s, the middle of the half second. The first tenth
    // peaks at its very start, where the fade has hardly begun.
    const std::vector<float> middle(during.begin() + 11520, during.begin() + 12480);
    EXPECT_NEAR(AudioTest::PeakDb(firstTenth), -21.0f, 0.1f);
    EXPECT_NEAR(AudioTest::PeakDb(middle), -26.0f, 0.3f);
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.2)), -31.0f, 0.05f);
}

TEST(AudioMixer, ExposedParametersDriveTheirGroups)
{
    AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -6.02f));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -60.0f));
    // A name the mixer does not know is refused with false.
    EXPECT_FALSE(mixer.SetFloat("Reverb", 1.0f));
    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -60.0f);
    // The player's sound setting covers interface sounds too.
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioGroup::UI), -6.02f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioGroup::Sound), -6.02f);
    mixer.Play(AudioTest::Sine(1000.0f, 1.0f), VoiceParams{.Group = AudioGroup::UI});
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.2), 512), -6.02f, 0.05f);
}

TEST(AudioMixer, PitchResamplesTheClip)
{
    struct Case
    {
        float pitch;
        int clipRate;
        double expected;
    };
    // The expected tone is 1000 Hz times the pitch, whatever the clip's rate. At pitch 1.5 a 44100
    // Hz clip is read at 1.5 * 44100 / 48000, about 1.38 samples per output sample.
    for (const Case c : {Case{2.0f, 48000, 2000.0}, Case{0.5f, 48000, 500.0}, Case{1.0f, 24000, 1000.0},
                         Case{1.5f, 44100, 1500.0}})
    {
        AudioMixer mixer;
        mixer.Play(AudioTest::Sine(1000.0f, 4.0f, 0.5f, c.clipRate), VoiceParams{.Pitch = c.pitch});
        EXPECT_NEAR(AudioTest::Frequency(AudioTest::RenderLeft(mixer, 1.0)), c.expected, 2.0)
            << "pitch " << c.pitch << " at " << c.clipRate;
    }
}

TEST(AudioMixer, SixtyFourOneShotsTogetherStayUnderTheLimiter)
{
    AudioMixer mixer;
    const auto clip = AudioTest::Sine(220.0f, 0.5f);
    // The tones start together and in phase, so without the limiter their sum would reach
    // MaxVoices times full scale.
    for (int i = 0; i < AudioMixer::MaxVoices; ++i)
        ASSERT_TRUE(mixer.Play(clip, VoiceParams{}).IsValid());
    const std::vector<float> out = AudioTest::RenderLeft(mixer, 0.4);
    float peak = 0.0f;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, AudioMixer::LimiterCeiling + 1e-6f);
    // Limited, not silenced.
    EXPECT_GT(peak, 0.8f);
}

TEST(AudioMixer, VoicesAreStolenByPriorityAndFreedWhenTheyEnd)
{
    AudioMixer mixer;
    const auto loop = AudioTest::Sine(100.0f, 0.1f);
    std::vector<Runtime::VoiceHandle> voices;
    // Looping voices never end by themselves, so a new sound can only get in by taking one.
    for (int i = 0; i < AudioMixer::MaxVoices; ++i)
        voices.push_back(mixer.Play(loop, VoiceParams{.Loop = true, .Priority = 100}));
    // Lower priority finds no voice; equal takes the oldest.
    EXPECT_FALSE(mixer.Play(loop, VoiceParams{.Priority = 99}).IsValid());
    const Runtime::VoiceHandle taken = mixer.Play(loop, VoiceParams{.Priority = 100});
    ASSERT_TRUE(taken.IsValid());
    // The new voice has the old one's index, yet the old handle no longer counts as playing. A
    // handle is thus more than its index, and a stale one cannot reach the new sound.
    EXPECT_EQ(taken.Index, voices[0].Index);
    EXPECT_FALSE(mixer.IsPlaying(voices[0]));
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));

    // A one-shot ends on its own and its voice is free again.
    AudioMixer fresh;
    const Runtime::VoiceHandle shot = fresh.Play(AudioTest::Sine(100.0f, 0.05f), VoiceParams{});
    EXPECT_TRUE(fresh.IsPlaying(shot));
    AudioTest::RenderLeft(fresh, 0.1);
    EXPECT_FALSE(fresh.IsPlaying(shot));
    // Silent running (no output) ends sounds as well.
    const Runtime::VoiceHandle quiet = fresh.Play(AudioTest::Sine(100.0f, 0.05f), VoiceParams{});
    // Rendering to null still moves time on: 4800 frames are 0.1 s, twice the clip's length.
    fresh.Render(nullptr, 4800);
    EXPECT_FALSE(fresh.IsPlaying(quiet));
}

TEST(AudioMixer, PausingTheGameHoldsOnlyTheSoundsThatFollowGameTime)
{
    AudioMixer mixer;
    mixer.Play(AudioTest::Sine(1000.0f, 2.0f), VoiceParams{.Volume = 0.25f, .Loop = true});
    mixer.Play(
        AudioTest::Sine(1000.0f, 2.0f),
        VoiceParams{.Volume = 0.5f, .Loop = true, .Group = AudioGroup::Music, .FollowsGameTime = false});
    // Two equal tones in phase add their amplitudes, 0.25 + 0.5 = 0.75, or about -2.5 dB. Paused,
    // only the music's 0.5 is left.
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.1), 512), 20.0f * std::log10(0.75f), 0.05f);
    mixer.SetGamePaused(true);
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.1), 512), -6.02f, 0.05f);
    // The pause lasted 100 whole periods, so the held tone comes back in phase and the sum is 0.75
    // again.
    mixer.SetGamePaused(false);
    EXPECT_NEAR(AudioTest::PeakDb(AudioTest::RenderLeft(mixer, 0.1), 512), 20.0f * std::log10(0.75f), 0.05f);
}

TEST(AudioMixer, AFullQueueRefusesCommandsInsteadOfWaiting)
{
    AudioMixer mixer;
    const Runtime::VoiceHandle voice = mixer.Play(AudioTest::Sine(100.0f, 1.0f), VoiceParams{.Loop = true});
    // Nothing is rendered during the loop, so the queue is not emptied and has to overflow.
    for (int i = 0; i < 5000; ++i)
        mixer.SetVolume(voice, float(i % 2));
    EXPECT_GT(mixer.DroppedCommands(), 0u);
    // The audio thread catches up and later commands go through.
    mixer.Render(nullptr, 480);
    // The count of dropped commands is not reset by rendering, so the next command is judged by
    // whether it grows.
    const size_t dropped = mixer.DroppedCommands();
    mixer.SetVolume(voice, 0.5f);
    EXPECT_EQ(mixer.DroppedCommands(), dropped);
}
