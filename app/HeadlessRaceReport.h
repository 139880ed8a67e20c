#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/platform/Result.h"

// What a headless race reports. Members are written in declaration order; a feature that wants to
// report more adds a member here and to ToJson.
struct HeadlessRaceReport
{
    bool Finished = false;
    float RaceTime = 0.0f; // s, the checkpoint manager's clock
    std::vector<float> LapTimes;
    int Checkpoints = 0;      // crossings the race counted
    int WrongCheckpoints = 0; // crossings refused as out of order
    int Resets = 0;           // times the car was put back on the track
    float TopSpeed = 0.0f;    // km/h
    double SimulatedSeconds = 0.0;
    int64_t Frames = 0;
    double WallClockSeconds = 0.0;
    double StartSeconds = 0.0; // of WallClockSeconds, the one-off start-up before the first race frame
    // On-line races (--server) only.
    struct Ghost
    {
        std::string Name;
        float Time = 0.0f; // s
    };
    std::vector<Ghost> Ghosts;      // the ghosts raced against, in download order, then "PB" (off-line too)
    std::vector<std::string> Order; // every driver's name, in the final order
    bool Uploaded = false;          // the server answered the upload of this run
    // What the car did on the way (see HeadlessRaceFeatures).
    int Boosts = 0;  // nitro boosts started
    int Bottles = 0; // nitro bottles collected
    int Strips = 0;  // speed strips entered
    int Traps = 0;   // speed traps passed fast enough
    int Jumps = 0;   // jumps scored
    int Apexes = 0;  // turn apexes scored
    int Drifts = 0;  // drifts scored
    struct Combo
    {
        bool Success = false;
        float Result = 0.0f; // points times multiplier
    };
    std::vector<Combo> Combos; // every combo that ended, in order
    int Hits = 0;              // collisions the car reacted to

    nlohmann::ordered_json ToJson() const;
    Runtime::Result<void> Write(const std::filesystem::path& path) const;
};
