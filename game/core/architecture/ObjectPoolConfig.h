#pragma once

namespace Runtime
{
class Transform;
}

namespace Hollowpine::Core::Architecture
{

struct ObjectPoolConfig
{
    // The scene object idle pooled objects are parked under.
    static constexpr const char* DefaultLimbusName = "__ObjectPoolLimbus__";

    // The object named DefaultLimbusName, found by name or created in the active scene.
    static Runtime::Transform& DefaultLimbus();
};

} // namespace Hollowpine::Core::Architecture
