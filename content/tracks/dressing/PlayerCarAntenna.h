#pragma once

#include "runtime/core/Component.h"

namespace Runtime
{
class Transform;
}

// Mounts a whip antenna on the player's car once the race has made it (the track is built first):
// an AntenaAnimation fed by the car's motion sways it through an AntennaBend.
class PlayerCarAntenna : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void Update() override;

    // Builds the antenna on a car's body; `car` is the physics body whose motion sways it.
    static Runtime::Transform& Mount(Runtime::Transform& body, Runtime::Transform& car);
};
