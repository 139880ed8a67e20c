#pragma once

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackSpline.h"
#include "runtime/math/Vector3.h"

#include <vector>

// The checkpoint gates of one layout, in the order a lap passes them: the start and finish line
// first, then the intermediates. A gate is an upright box across the road at its place, facing the
// driving direction and reaching a little past both walls, so a car anywhere on the road goes through
// it. The track scene makes its trigger volumes from these, and the server checks uploaded runs
// against the same ones.
struct TrackGate
{
    Runtime::Vector3 Position; // on the road's centre line
    Runtime::Vector3 Forward;  // the driving direction
    Runtime::Vector3 Right;    // across the road, tilted by the banking
    Runtime::Vector3 Up;
    float Width = 0.0f; // wall to wall and the overhang beyond
};

namespace TrackGates
{
// Along the driving direction, centred on the gate.
inline constexpr float Depth = 2.0f;
// From Sink below the road surface up to Height - Sink above it.
inline constexpr float Height = 8.0f;
inline constexpr float Sink = 1.0f;
// How far past each edge of the road a gate reaches.
inline constexpr float BeyondEdge = 0.8f;

std::vector<TrackGate> Of(const TrackSpline& spline, const TrackData::Variant& variant);
} // namespace TrackGates
