/*
 * Times the ghost record format in both directions: writing one compressed record, and reading
 * seven. The test run is computed from fixed formulas without random numbers, so each benchmark
 * works on the same data, and it is built before the timed loop starts.
 */
#include "game/ghosts/format/GhostRecordFileData.h"
#include "runtime/core/Log.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// A realistic three-minute run: 720 samples 0.25 s apart along a closed, hilly track (an oval with a
// wobble), the car's heading following the road with a little pitch and roll.
GhostRecordFileData ThreeMinuteRun()
{
    GhostRecordFileData data;
    data.RacerId = 123456;
    data.RacerName = "Speedy Gonzales";
    data.RacerNumberData = 0x0702030405000000ull;
    data.CarId = 3;
    data.CarSkinID = 1;
    data.CarColorPrimaryId = 4;
    data.CarColorSecondaryId = 7;
    data.CarColorTertiaryId = 2;
    data.CarDecalID = 1;
    data.RaceTime = 178.734f;
    constexpr int FrameCount = 720;
    constexpr float LapSeconds = 60.0f;
    for (int i = 0; i < FrameCount; ++i)
    {
        // Sample times go from 0 to 179.75 seconds, almost three laps of 60. At t = 15 the angle
        // is a quarter turn, which gives x = -12 and z = 95.
        const float t = 0.25f * static_cast<float>(i);
        const float a = 6.2831853f * t / LapSeconds;
        const float x = 180.0f * std::cos(a) + 12.0f * std::sin(3.0f * a);
        const float z = 95.0f * std::sin(a) + 8.0f * std::cos(5.0f * a);
        const float y = 4.0f + 3.0f * std::sin(2.0f * a) + 0.02f * static_cast<float>(i % 7);
        // The angle reaches about 1078.5 degrees, so four full turns are added to keep the value
        // positive; fmod would otherwise return negative headings. The first sample gives 1530,
        // which wraps to 90.
        const float heading = std::fmod(90.0f - a * 57.29578f + 360.0f * 4.0f, 360.0f);
        // Small tilts wrap the same way: -4 degrees becomes 356, and +4 stays 4.
        const float pitch = std::fmod(360.0f + 4.0f * std::cos(2.0f * a), 360.0f);
        const float roll = std::fmod(360.0f + 6.0f * std::sin(3.0f * a), 360.0f);
        data.Frames.push_back({t, {x, y, z}, {pitch, heading, roll}});
    }
    return data;
}

void SilenceLog()
{
    Runtime::Log::SetConsoleEnabled(false);
}

void BM_WriteOneRecordIncludingGzip(benchmark::State& state)
{
    SilenceLog();
    const GhostRecordFileData data = ThreeMinuteRun();
    size_t compressed = 0;
    for (auto _ : state)
    {
        auto bytes = GhostRecordFileData::GetFormatedData(data);
        compressed = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    // The uncompressed size is worked out after the loop, so this extra write is not timed.
    state.counters["raw_bytes"] = static_cast<double>(GhostRecordFileData::WriteUncompressed(data).size());
    state.counters["compressed_bytes"] = static_cast<double>(compressed);
}
BENCHMARK(BM_WriteOneRecordIncludingGzip)->Unit(benchmark::kMicrosecond);

void BM_ReadSevenRecords(benchmark::State& state)
{
    SilenceLog();
    // Encoded once up front; the same bytes are then parsed seven times per iteration, so divide
    // the reported time by seven for one record.
    const std::vector<uint8_t> bytes = GhostRecordFileData::GetFormatedData(ThreeMinuteRun());
    for (auto _ : state)
    {
        for (int ghost = 0; ghost < 7; ++ghost)
        {
            auto record = GhostRecordFileData::Parse(bytes);
            benchmark::DoNotOptimize(record->Frames.data());
        }
    }
}
BENCHMARK(BM_ReadSevenRecords)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
