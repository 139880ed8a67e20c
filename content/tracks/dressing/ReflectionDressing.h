#pragma once

#include "content/tracks/TrackData.h"

#include <optional>

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime
class TrackSpline;

// The reflective surfaces of a track, on the "Water" layer the mirror camera leaves out: a faint
// wet look on the asphalt (the road's collider stays where the ground rays find it), the road paint
// lying on it, and the harbour's water beside the circuit. They mirror the scene at the best graphics
// quality and draw plain below it.
class ReflectionDressing
{
public:
    static constexpr int WaterLayer = 4;
    static constexpr float RoadReflection = 0.14f;
    static constexpr float WaterReflection = 0.55f;

    static void Dress(Runtime::Scene& scene, Runtime::GameObject& track, const TrackData& data,
                      const TrackSpline& spline);
    // Where the track's open water begins (everything west of this x is water), if it has any; the
    // scenery keeps clear of it.
    static std::optional<float> WaterEdgeX(const TrackData& data, const TrackSpline& spline);
};
