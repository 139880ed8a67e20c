#pragma once

#include "content/tracks/TrackData.h"

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime
class TrackSpline;

// What a track looks like beyond its colliders: road paint, kerbs, the start grid, barriers, grass,
// scenery, billboards, the sky and fog, and the sun "Directional Light Realtime". Static pieces are
// merged into a few meshes so a lap costs a handful of draw calls.
class TrackDressing
{
public:
    static void Dress(Runtime::Scene& scene, Runtime::GameObject& track, const TrackData& data,
                      const TrackSpline& spline);
};
