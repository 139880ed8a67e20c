#pragma once

#include "content/tracks/TrackGates.h"
#include "game/ghosts/format/GhostMovementFrame.h"

#include <span>
#include <string>

namespace Montaro::Server::GhostRunCheck
{
// The recorder samples about every 0.25 s of game time; a longer quiet gap still covers no more
// ground than the car could in this long.
constexpr float MaxFrameGapS = 0.5f;
// A car put back on the track lands on the last checkpoint it touched, 1 m up, and may roll a little
// before the next sample.
constexpr float ResetLandingRadius = 5.0f;
// The car's body reaches this far from its centre, so it touches a gate before its centre is in it.
constexpr float CarReach = 2.2f;
// The claimed time may differ from the one the frames show by the sampling of the two line
// crossings, plus this much.
constexpr float RaceTimeSlackS = 0.1f;

// Empty when the frames drive the course: they go through every gate in order (the line, each
// intermediate, the line again) for at least one whole lap, the time from the first line crossing to
// the last completed lap is `raceTimeS`, no step between frames is faster than `maxSpeed` (m/s), and
// no step jumps, except a reset onto the last checkpoint touched. Otherwise the reason.
std::string Check(std::span<const GhostMovementFrame> frames, std::span<const TrackGate> gates,
                  float maxSpeed, float raceTimeS);
} // namespace Montaro::Server::GhostRunCheck
