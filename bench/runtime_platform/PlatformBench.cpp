/*
 * Times a Base64 round trip, ISO 8601 date parsing and the saving of preferences, each as a
 * separate benchmark case. The cases share no state and can run in any order. Only the save case
 * writes files: it works in a temporary folder of its own and removes it at the end.
 */
#include "runtime/platform/Base64.h"
#include "runtime/platform/Json.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/platform/SecureRandom.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace Runtime;

static void Base64RoundTrip20K(benchmark::State& state)
{
    Bytes data = SecureRandom::GetBytes(20 * 1024);
    for (auto _ : state)
    {
        std::string text = Base64::Encode(data);
        benchmark::DoNotOptimize(Base64::Decode(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(Base64RoundTrip20K)->Unit(benchmark::kMicrosecond);

static void IsoDateParse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DateTime::ParseIso8601("2026-01-02T03:04:05.1234567+02:00"));
}
BENCHMARK(IsoDateParse);

// One settings change: set and save (flushed to disk), with a garage-sized record in the store.
static void PlayerPrefsSave(benchmark::State& state)
{
    // The process id keeps two runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("montaro-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block ends the store's life before its folder is removed.
        PlayerPrefs prefs(folder / "prefs.json");
        prefs.SetString("GARAGE", std::string(4000, 'g'));
        prefs.SetString("LOCAL_TOURNAMENT_DB", std::string(8000, 't'));
        float volume = 0;
        for (auto _ : state)
        {
            // The value moves on each pass, so Save() has a change to write.
            volume += 0.001f;
            prefs.SetFloat("SETTINGS_MUSIC_VOLUME", volume);
            benchmark::DoNotOptimize(prefs.Save());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(PlayerPrefsSave)->Unit(benchmark::kMicrosecond);
