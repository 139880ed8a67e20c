/*
 * Measures the sound of simulated races. The first test steps a race, notes the times of cues,
 * hits and boosts through event subscriptions and the car's speed after each step, then cuts the
 * captured audio into blocks and compares the average spectrum and level of slow, fast and
 * boosting ones. This works only while the noted times and the captured audio run on the same
 * clock. The second test runs the built program and checks the length of the file it writes, and
 * that a path it cannot open fails the run.
 */
#include "app/HeadlessRaceRunner.h"
#include "content/scenes/RaceScene.h"
#include "game/audio/RaceCueSounds.h"
#include "game/race/CarCheckpointsModule.h"
#include "game/race/Race.h"
#include "game/vehicle/SimpleCarControls.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/WavFile.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Paths.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace
{
// Stereo frames in one block. It must be a power of two for the transform in Spectrum. At 48000
// frames a second a block lasts about 42.7 ms and neighbouring frequency bins lie about 23.4 Hz
// apart.
constexpr size_t Window = 2048;
constexpr double Rate = Runtime::AudioMixer::SampleRate;

// Magnitudes of the first half of the spectrum of a Hann-windowed block.
std::vector<double> Spectrum(const float* stereo)
{
    std::vector<std::complex<double>> x(Window);
    for (size_t i = 0; i < Window; ++i)
    {
        // The Hann window fades both ends of the block to zero; without it the hard cuts would
        // smear energy across the whole spectrum.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(Window - 1));
        // Averages left and right, which lie next to each other in the buffer, into one channel.
        x[i] = 0.5 * (stereo[i * 2] + stereo[i * 2 + 1]) * hann;
    }
    // Puts the samples in bit-reversed order, as the in-place passes below need. j counts with its
    // bits mirrored; for 8 samples it would go 0, 4, 2, 6, 1 and so on. Swapping only when i < j
    // keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < Window; ++i)
    {
        size_t bit = Window >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    // Each pass joins pairs of finished transforms of len / 2 into one of len, from 2 up to
    // Window, which takes 11 passes. w is the rotation from one bin to the next.
    for (size_t len = 2; len <= Window; len <<= 1)
    {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (size_t i = 0; i < Window; i += len)
        {
            std::complex<double> wn = 1.0;
            for (size_t k = 0; k < len / 2; ++k, wn *= w)
            {
                const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * wn;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
    // The input is real, so the upper half of the spectrum mirrors the lower and is left out. The
    // magnitudes are not scaled, which does not matter for the ratios taken from them.
    std::vector<double> magnitude(Window / 2);
    for (size_t i = 0; i < Window / 2; ++i)
        magnitude[i] = std::abs(x[i]);
    return magnitude;
}

// What is measured for one Window of audio. Quiet starts true and Boosting false; the loops over
// the noted times can only flip each of them once.
struct Block
{
    double Time = 0.0; // race clock at its start, s
    float Speed = 0.0f;
    float Centroid = 0.0f; // Hz
    float Level = 0.0f;    // RMS, dBFS
    float Hiss = 0.0f;     // share of the spectrum from 2 to 6 kHz
    bool Quiet = true;     // no one-shot (countdown, checkpoint, hit, nitro) near it
    bool Boosting = false; // in the middle of a boost, when the hiss layer is at full
};

// An empty list gives 0 instead of a division by zero, so callers have to check the sizes before
// they trust a comparison.
double Mean(const std::vector<float>& v)
{
    double sum = 0.0;
    for (float x : v)
        sum += x;
    return v.empty() ? 0.0 : sum / double(v.size());
}

// Sets the process-wide paths and registers the scenes for one in-process race. The folder member
// outlives the destructor body that resets the paths.
class RaceAudio : public ::testing::Test
{
protected:
    RaceAudio()
    {
        Runtime::Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Runtime::Paths::SetPersistentDataPath(data.Path());
        RegisterRaceScenes();
    }
    ~RaceAudio() override { Runtime::Paths::ResetOverrides(); }
    TestSupport::TempDir data;
};
} // namespace

// What --audio-out writes: the engine's layers rise in pitch and loudness with speed and the nitro
// hiss comes in during boosts. Music is held down so the car is measured alone; the cues and hits
// are kept out of the blocks compared.
TEST_F(RaceAudio, EngineSoundRisesWithSpeedAndHissesDuringBoosts)
{
    HeadlessRaceRunner::Options options;
    options.RaceId = 1;
    options.AudioOut = data.Path() / "race.wav";
    HeadlessRaceRunner runner(options);
    ASSERT_TRUE(runner.Start());
    Runtime::AudioSystem* audio = Runtime::AudioSystem::Current();
    ASSERT_NE(audio, nullptr);
    Runtime::AudioMixerSnapshot carOnly;
    // Only the music group is given a level, and a transition time of zero asks for the change
    // without a fade, before the first step is taken.
    carOnly[Runtime::AudioGroup::Music] = -80.0f;
    audio->Mixer().TransitionTo(carOnly, 0.0f);

    auto* controls = Runtime::SceneManager::FindObjectOfType<SimpleCarControls>();
    auto* nitro = Runtime::SceneManager::FindObjectOfType<CarNitroModule>();
    auto* hits = Runtime::SceneManager::FindObjectOfType<CarCollisionModule>();
    auto* checkpoints = Runtime::SceneManager::FindObjectOfType<CarCheckpointsModule>();
    auto* cueSounds = Runtime::SceneManager::FindObjectOfType<RaceCueSounds>();
    ASSERT_TRUE(controls && nitro && hits && checkpoints && cueSounds && cueSounds->Race);
    // Declared ahead of the subscriptions, whose lambdas refer to these lists and the clock.
    // Locals are destroyed in reverse order, so the subscriptions go first.
    std::vector<double> cues;   // times of one-shots
    std::vector<double> boosts; // boost starts
    // Advanced after each step, so an event raised during a step is stamped with the time at which
    // that step began.
    double now = 0.0;
    auto hit = hits->OnCollided.SubscribeScoped([&](const Runtime::Collision&) { cues.push_back(now); });
    auto passed =
        checkpoints->OnCheckpointReached.SubscribeScoped([&](const CheckpointInfo&) { cues.push_back(now); });
    auto claimed = nitro->OnNitroClaimed.SubscribeScoped([&](float) { cues.push_back(now); });
    auto boosted = nitro->OnNitroActivated.SubscribeScoped([&] { boosts.push_back(now); });
    auto countdown = cueSounds->Race->OnCountdown.SubscribeScoped([&](int) { cues.push_back(now); });
    auto go = cueSounds->Race->OnStarted.SubscribeScoped([&] { cues.push_back(now); });

    std::vector<std::pair<size_t, float>> speedAt; // captured frames so far, speed
    while (runner.Step())
    {
        now += options.FrameTime;
        // The capture interleaves left and right, so half its size is the number of frames. Taken
        // after the step, the entry marks where that step's sound ends.
        speedAt.emplace_back(audio->Captured().size() / 2, controls->CurrentSpeed());
    }
    ASSERT_TRUE(runner.Report().Finished);
    ASSERT_GE(boosts.size(), 2u) << "the autopilot boosts";
    ASSERT_TRUE(runner.WriteAudio(options.AudioOut));

    const std::vector<float>& pcm = audio->Captured();
    std::vector<Block> blocks;
    size_t frame = 0;
    // Blocks follow each other without overlap, and a last piece shorter than Window is dropped.
    for (size_t start = 0; start + Window <= pcm.size() / 2; start += Window)
    {
        // Moves to the first step whose sound reaches the middle of the block. Both lists are in
        // time order, so frame never has to go back, and the bound keeps it on the last entry.
        while (frame + 1 < speedAt.size() && speedAt[frame].first < start + Window / 2)
            ++frame;
        Block b;
        b.Time = double(start) / Rate;
        b.Speed = speedAt[frame].second;
        const std::vector<double> m = Spectrum(pcm.data() + start * 2);
        double weighted = 0.0, total = 0.0, hiss = 0.0, power = 0.0;
        // Bin 0 is the constant offset and carries no pitch. The loop ends above 8 kHz, so bin 341
        // is the last one counted.
        for (size_t k = 1; k < m.size(); ++k)
        {
            const double f = double(k) * Rate / double(Window);
            if (f > 8000.0)
                break;
            weighted += f * m[k];
            total += m[k];
            // With bins 23.4375 Hz apart this takes bins 86 to 256.
            if (f >= 2000.0 && f <= 6000.0)
                hiss += m[k];
        }
        for (size_t i = start * 2; i < (start + Window) * 2; ++i)
            power += double(pcm[i]) * pcm[i];
        // The centroid is the mean frequency weighted by magnitude. The floor of 1e-12 keeps a
        // silent block from dividing by zero, and in Level it sets the lowest reading at -120 dB.
        b.Centroid = float(weighted / std::max(total, 1e-12));
        b.Hiss = float(hiss / std::max(total, 1e-12));
        b.Level = float(10.0 * std::log10(std::max(power / double(Window * 2), 1e-12)));
        // A cue spoils the blocks that start from 0.1 s before it to 0.7 s after it: one at 10.0 s
        // rules out starts between 9.9 and 10.7.
        for (double t : cues)
            b.Quiet = b.Quiet && !(t > b.Time - 0.7 && t < b.Time + 0.1);
        for (double t : boosts)
        {
            // A boost spoils a longer stretch. One at 10.0 s rules out starts between 9.9 and
            // 12.2, and starts between 11.1 and 11.5 count as boosting.
            b.Quiet = b.Quiet && !(t > b.Time - 2.2 && t < b.Time + 0.1);
            b.Boosting = b.Boosting || (b.Time > t + 1.1 && b.Time < t + 1.5);
        }
        blocks.push_back(b);
    }

    // The car's own sound without the cues: idling and slow (under 15 m/s) against fast (over 35 m/s).
    std::vector<float> slowCentroid, fastCentroid, slowLevel, fastLevel, boostHiss, plainHiss;
    for (const Block& b : blocks)
    {
        // Must come before the Quiet test: a boosting block lies inside the stretch its own boost
        // rules out, so it is never Quiet and would be skipped.
        if (b.Boosting && b.Speed > 30.0f)
            boostHiss.push_back(b.Hiss);
        if (!b.Quiet)
            continue;
        // Speeds from 15 to 35 m/s go into neither group, which keeps the two clearly apart.
        if (b.Speed < 15.0f)
            slowCentroid.push_back(b.Centroid), slowLevel.push_back(b.Level);
        if (b.Speed > 35.0f)
        {
            fastCentroid.push_back(b.Centroid), fastLevel.push_back(b.Level);
            plainHiss.push_back(b.Hiss);
        }
    }
    // Setting this environment variable prints one line per block, useful when the limits here
    // need adjusting.
    if (std::getenv("MONTARO_AUDIO_BLOCKS"))
        for (const Block& b : blocks)
            std::printf("%.2f %.1f %.0f %.1f %.2f %d %d\n", b.Time, b.Speed, b.Centroid, b.Level, b.Hiss,
                        b.Quiet, b.Boosting);
    // Without these an empty slow group would average 0 and the pitch comparison would pass by
    // default. plainHiss is filled together with fastCentroid, so its size is covered too.
    ASSERT_GE(slowCentroid.size(), 5u);
    ASSERT_GE(fastCentroid.size(), 50u);
    ASSERT_GE(boostHiss.size(), 5u);
    std::printf("race 1: %zu blocks; slow: centroid %.0f Hz, %.1f dB (%zu); fast: %.0f Hz, %.1f dB (%zu); "
                "2-6 kHz share %.2f boosting (%zu) against %.2f\n",
                blocks.size(), Mean(slowCentroid), Mean(slowLevel), slowCentroid.size(), Mean(fastCentroid),
                Mean(fastLevel), fastCentroid.size(), Mean(boostHiss), boostHiss.size(), Mean(plainHiss));
    EXPECT_GT(Mean(fastCentroid), 1.3 * Mean(slowCentroid));
    // Decibels are logarithmic, so the margin is added and not multiplied; 1 dB is about 12
    // percent more amplitude.
    EXPECT_GT(Mean(fastLevel), Mean(slowLevel) + 1.0);
    EXPECT_GT(Mean(boostHiss), 1.5 * Mean(plainHiss));

    // The file is what was heard: 48 kHz stereo, the whole race long.
    auto bytes = Runtime::Files::ReadAll(options.AudioOut);
    ASSERT_TRUE(bytes);
    auto wav = Runtime::WavFile::Decode(bytes.Value());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->Channels, 2);
    EXPECT_EQ(wav->SampleRate, 48000);
    // Both sizes count single samples of both channels, so they compare directly.
    EXPECT_EQ(wav->Samples.size(), pcm.size());
}

// The program's option: the file holds the whole race at 48 kHz; a file that cannot be written fails
// the run with the reason.
TEST(RaceAudioBinary, AudioOutWritesTheRaceAndReportsAFileItCannotWrite)
{
    TestSupport::TempDir folder;
    // Begins with a blank because it is appended to the command line of both runs.
    const std::string data = " --data-dir " + (folder.Path() / "data").string();
    const std::filesystem::path wavPath = folder.Path() / "race.wav";
    const TestSupport::ProgramRun run =
        TestSupport::RunBuiltProgram("montaro",
                                     "--headless --race 2 --autopilot --audio-out " + wavPath.string() +
                                         " --report " + (folder.Path() / "report.json").string() + data,
                                     folder.Path());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    auto report = Runtime::Files::ReadAllText(folder.Path() / "report.json");
    ASSERT_TRUE(report);
    const double seconds = nlohmann::json::parse(report.Value()).at("SimulatedSeconds").get<double>();
    auto bytes = Runtime::Files::ReadAll(wavPath);
    ASSERT_TRUE(bytes) << bytes.Error();
    auto wav = Runtime::WavFile::Decode(bytes.Value());
    ASSERT_TRUE(wav) << wav.Error();
    // Two samples make a frame and Rate frames a second; the allowance of 0.02 s is 960 frames.
    EXPECT_NEAR(double(wav->Samples.size()) / 2.0 / Rate, seconds, 0.02);

    // Nothing here creates the folder "missing", so the file cannot be opened.
    const TestSupport::ProgramRun refused = TestSupport::RunBuiltProgram(
        "montaro",
        "--headless --race 2 --autopilot --audio-out " + (folder.Path() / "missing/race.wav").string() + data,
        folder.Path());
    EXPECT_NE(refused.Exit, 0);
    EXPECT_NE(refused.Err.find("cannot open"), std::string::npos) << refused.Err;
}
