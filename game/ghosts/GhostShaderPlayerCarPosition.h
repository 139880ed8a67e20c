#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector3.h"

// Publishes the player car's position to the ghost material (the global shader vector
// "_MONTARO_PlayerCarPosition") and to the shared values below, every frame.
class GhostShaderPlayerCarPosition : public Runtime::Component
{
public:
    static constexpr const char* PlayerCarPositionProperty = "_MONTARO_PlayerCarPosition";
    static int PlayerCarPositionId();

    static Runtime::Vector3 playerCarPosition;
    static Runtime::Vector3 playerCarForward;

    void SetPlayerCar(Runtime::Transform& car) { _playerCar = car; }
    void Update() override;

private:
    Runtime::Ref<Runtime::Transform> _playerCar; // set in the scene
};
