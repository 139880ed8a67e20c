#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "game/race/Race.h"
#include "game/startup/IPlayerCarBuilderEntry.h"
#include "game/vehicle/ModulesController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

#include <functional>
#include <memory>

// Creates the player's car from its template at the spawn point, tunes it with car-parameter set 2,
// adds the player to the race and registers the car's parts for the steps and screens after it.
class PlayerCarBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry,
                              public IPlayerCarBuilderEntry
{
public:
    // Builds the car's object tree at a pose (the player-car template).
    using CarTemplate = std::function<Runtime::GameObject&(Runtime::Vector3, Runtime::Quaternion)>;

    explicit PlayerCarBuilderEntry(CarTemplate carBehavioursPrefab)
        : _carBehavioursPrefab(std::move(carBehavioursPrefab))
    {
    }

    void Initialize() override;
    void Deinitialize() override;
    // Starts the car's module routines; the scene calls it once the race scene is built.
    void Play();

    Runtime::Transform* CarTransform() const override { return _carTransform.Get(); }
    void SetCarTransform(Runtime::Transform* transform) override { _carTransform = transform; }
    Runtime::Rigidbody* CarRigidbody() const override { return _carRigidbody.Get(); }
    void SetCarRigidbody(Runtime::Rigidbody* rigidbody) override { _carRigidbody = rigidbody; }
    ModulesController* GetModulesController() const { return _modulesController.Get(); }

    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    Runtime::Routine Build();

    CarTemplate _carBehavioursPrefab;             // set on the scene object
    Runtime::Ref<Runtime::Transform> _spawnpoint; // injected "Spawnpoint"
    std::shared_ptr<Race> _race;                  // injected
    Runtime::Ref<Runtime::Transform> _carTransform;
    Runtime::Ref<Runtime::Rigidbody> _carRigidbody;
    Runtime::Ref<ModulesController> _modulesController;
};
