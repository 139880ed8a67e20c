#pragma once

#include "content/tracks/TrackGates.h"
#include "server/content/TrackCatalog.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace Montaro::Server
{
// What an uploaded run is held to: for every race of the Races sheet, the checkpoint gates of its
// layout (from the track files the game builds its scenes from), and the fastest any car can go.
class RaceCourses
{
public:
    static constexpr const char* CarParamsSheetId = "1138323047";
    // A car's top speed is where thrust and drag balance at full throttle; nitro adds its thrust to
    // that, so the top speed with nitro is MaxSpeed x (Acceleration + NitroAcceleration) / Acceleration.
    // The margin covers what the tables do not hold: speed strips, downhill runs, the drag curve's
    // shape above the reference speed.
    static constexpr float SpeedMargin = 1.5f;

    // Reads content/tracks/*.json in `tracksFolder` and the car parameters in `tablesFolder`. Throws
    // std::runtime_error when a race's track or layout is missing or a file cannot be read.
    static RaceCourses Load(const TrackCatalog& races, const std::filesystem::path& tracksFolder,
                            const std::filesystem::path& tablesFolder);
    // content/tracks beside the program, else under the working folder.
    static std::filesystem::path DefaultTracksFolder(const std::filesystem::path& programPath);
    // The bound from a car parameter sheet's text, in m/s (margin included).
    static float MaxSpeedFromCarParams(std::string_view csv);

    // Gates of a race's layout, line first; empty for a race not known.
    const std::vector<TrackGate>& GatesOf(uint32_t trackId) const;
    float MaxSpeed() const { return _maxSpeed; }
    size_t Size() const { return _gates.size(); }

    // For tests: one course and a bound.
    static RaceCourses Of(uint32_t trackId, std::vector<TrackGate> gates, float maxSpeed);

private:
    std::map<uint32_t, std::vector<TrackGate>> _gates;
    float _maxSpeed = 0.0f;
};
} // namespace Montaro::Server
