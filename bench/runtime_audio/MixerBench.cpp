#include "bench/support/CountingAllocator.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace Runtime;

namespace
{
constexpr int TenMs = AudioMixer::SampleRate / 100;

std::shared_ptr<const AudioClip> Tone(float frequency, int channels)
{
    std::vector<float> s(size_t(AudioMixer::SampleRate) * size_t(channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.2f * std::sin(6.2831853f * frequency * float(i / size_t(channels)) / AudioMixer::SampleRate);
    return AudioClip::FromSamples("tone", AudioMixer::SampleRate, channels, std::move(s));
}

// 32 looping voices at pitches from 0.75 to 2.5, half of them stereo, in all three groups, a snapshot
// moving: as busy as a race gets. One iteration is one 10 ms callback.
void BM_Mix32VoicesFor10ms(benchmark::State& state)
{
    AudioMixer mixer;
    const auto mono = Tone(110.0f, 1), stereo = Tone(220.0f, 2);
    for (int i = 0; i < 32; ++i)
        mixer.Play(i % 2 ? stereo : mono, VoiceParams{.Volume = 0.3f,
                                                      .Pitch = 0.75f + 1.75f * float(i) / 31.0f,
                                                      .Loop = true,
                                                      .Group = AudioGroup(1 + i % 3)});
    AudioMixerSnapshot menu;
    menu[AudioGroup::Sound] = -12.0f;
    mixer.TransitionTo(menu, 10.0f);
    std::vector<float> out(size_t(TenMs) * 2);
    mixer.Render(out.data(), TenMs);
    const size_t before = AllocationCount();
    for (auto _ : state)
    {
        mixer.Render(out.data(), TenMs);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocations"] = double(AllocationCount() - before);
    state.counters["budget_ms"] = 0.2;
}
BENCHMARK(BM_Mix32VoicesFor10ms)->Unit(benchmark::kMicrosecond);

std::filesystem::path SourceFile(const char* relative)
{
    const char* source = std::getenv("MONTARO_SOURCE_DIR");
    for (const std::filesystem::path& base : {std::filesystem::path(source ? source : "."),
                                              std::filesystem::path("."), std::filesystem::path("..")})
        if (std::filesystem::exists(base / relative))
            return base / relative;
    return {};
}

// A race's mix with its music: one streamed Ogg track decoded as it plays, beside 31 voices.
void BM_MixStreamedMusicAnd31Voices(benchmark::State& state)
{
    const std::filesystem::path path = SourceFile("content/music/Redline.ogg");
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto music = AudioClip::FromBytes("Redline.ogg", std::move(bytes));
    if (!music)
    {
        state.SkipWithError("content/music/Redline.ogg not found (set MONTARO_SOURCE_DIR)");
        return;
    }
    AudioMixer mixer;
    mixer.Play(music.Value(), VoiceParams{.Loop = true, .Group = AudioGroup::Music});
    const auto tone = Tone(110.0f, 1);
    for (int i = 0; i < 31; ++i)
        mixer.Play(tone, VoiceParams{.Volume = 0.2f, .Pitch = 0.75f + 0.05f * float(i), .Loop = true});
    std::vector<float> out(size_t(TenMs) * 2);
    mixer.Render(out.data(), TenMs);
    const size_t before = AllocationCount();
    for (auto _ : state)
    {
        mixer.Render(out.data(), TenMs);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocations"] = double(AllocationCount() - before);
}
BENCHMARK(BM_MixStreamedMusicAnd31Voices)->Unit(benchmark::kMicrosecond);

// Play command to sound: an audio thread calls Render every 512 frames (10.7 ms, the buffer the SDL
// device asks for) as a device would; the game thread plays a click at a random moment and the time
// to the first callback that mixed it is measured. What a listener waits is that plus the one buffer
// the device then plays out (added in "heard_ms").
void BM_PlayToSoundLatency(benchmark::State& state)
{
    constexpr int Buffer = 512;
    const double bufferMs = 1000.0 * Buffer / AudioMixer::SampleRate;
    AudioMixer mixer;
    const auto click =
        AudioClip::FromSamples("click", AudioMixer::SampleRate, 1, std::vector<float>(4800, 0.5f));
    std::atomic<bool> running{true};
    std::atomic<int64_t> heardAt{0}; // steady clock ns of the first callback with sound, 0 while waiting
    std::thread device(
        [&]
        {
            std::vector<float> out(Buffer * 2);
            auto next = std::chrono::steady_clock::now();
            while (running.load())
            {
                mixer.Render(out.data(), Buffer);
                if (heardAt.load() == 0 && out[0] != 0.0f)
                    heardAt.store(std::chrono::steady_clock::now().time_since_epoch().count());
                next += std::chrono::nanoseconds(int64_t(bufferMs * 1e6));
                std::this_thread::sleep_until(next);
            }
        });
    double worst = 0.0, sum = 0.0;
    int64_t count = 0;
    uint32_t seed = 1;
    for (auto _ : state)
    {
        seed = seed * 1664525u + 1013904223u;
        std::this_thread::sleep_for(std::chrono::microseconds(seed % 20000));
        heardAt.store(0);
        const auto sent = std::chrono::steady_clock::now();
        VoiceHandle voice = mixer.Play(click, VoiceParams{.Priority = 255});
        while (heardAt.load() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const double ms = double(heardAt.load() - sent.time_since_epoch().count()) / 1e6;
        mixer.Stop(voice);
        std::this_thread::sleep_for(std::chrono::milliseconds(25)); // the stop reaches the device
        worst = std::max(worst, ms);
        sum += ms;
        ++count;
    }
    running.store(false);
    device.join();
    state.counters["mean_ms"] = sum / double(std::max<int64_t>(count, 1));
    state.counters["worst_ms"] = worst;
    state.counters["heard_worst_ms"] = worst + bufferMs;
    state.counters["budget_ms"] = 50.0;
}
BENCHMARK(BM_PlayToSoundLatency)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
