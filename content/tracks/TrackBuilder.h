#pragma once

#include "content/tracks/TrackData.h"

#include <string>

namespace Runtime
{
class Scene;
class GameObject;
} // namespace Runtime

// Makes a track scene from its data: the road as one static triangle mesh, walls on both sides
// tagged "Obstacle", a ground plane, the "MinimapCenter" object and a TrackVariantsSwitcher whose
// variants each hold their checkpoints (start and finish on one trigger), spawn points tagged
// "Spawnpoint" behind the line, ramps, the track regions (content/regions), a CheckPointsManager and the
// centre line in their driving order. Variant 0 is active until the level chooses.
class TrackBuilder
{
public:
    static constexpr float SpawnDistanceBehindLine = 8.0f;
    static constexpr float SpawnHeight = 0.6f;

    static Runtime::GameObject& Build(Runtime::Scene& scene, const TrackData& data);
    // Road triangles the builder makes for this data (the budget is about 20 000).
    static size_t RoadTriangleCount(const TrackData& data);
};
