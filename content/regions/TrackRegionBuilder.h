#pragma once

#include "content/tracks/TrackData.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"

#include <functional>
#include <string>

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime
class CheckPointTrigger;

// Makes the track regions of a layout from its data: speed strips, nitro bottles, speed traps (with
// their flash lamps), jump chains (their ramp comes with the layout's ramps), turn-apex chains and
// puddles (a splash trigger under reflective water). Every region collider is a trigger tagged
// "Region" on the "Ignore Raycast" layer, so the cars' ground rays never see it; a puddle's trigger is
// untagged, being no region of the car's.
class TrackRegionBuilder
{
public:
    static constexpr const char* RegionTag = "Region";
    static constexpr int RegionLayer = 2; // "Ignore Raycast"

    // The road at a place: on its surface, facing the driving direction.
    struct Pose
    {
        Runtime::Vector3 Position;
        Runtime::Quaternion Rotation;
        float Width = 12.0f;
    };
    // The road `metres` along the driving direction from the region's place.
    using Path = std::function<Pose(float metres)>;

    // An unknown kind logs an error and builds nothing. `startLine` (may be null) is where a taken
    // bottle comes back for the next lap.
    static void Build(Runtime::Scene& scene, Runtime::GameObject& parent, const std::string& name,
                      const TrackData::Region& region, const Path& path, CheckPointTrigger* startLine);
};
