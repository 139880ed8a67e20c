#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Quaternion.h"
#include "runtime/physics/Rigidbody.h"

#include <functional>
#include <vector>

namespace Runtime
{
class GameObject;
}

// Puts the race camera behind the player's car: the first camera template, aimed at the car, its
// camera registered as "Main" and its field of view tied to the car's speed.
class CameraBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    using CameraTemplate = std::function<Runtime::GameObject&(Runtime::Vector3, Runtime::Quaternion)>;

    explicit CameraBuilderEntry(std::vector<CameraTemplate> followPrefabs)
        : _followPrefabs(std::move(followPrefabs))
    {
    }

    void Initialize() override;
    void Deinitialize() override { Deinitialized(); }

    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    Runtime::Routine Build();

    std::vector<CameraTemplate> _followPrefabs;     // set on the scene object
    Runtime::Ref<Runtime::Transform> _carTransform; // injected "Player"
    Runtime::Ref<Runtime::Rigidbody> _carRigidbody; // injected "Player"
};
