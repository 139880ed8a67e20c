/*
 * Copies the player car's position and forward direction into static values on each update, and
 * sends the position alone to the shaders.
 */
#include "game/ghosts/GhostShaderPlayerCarPosition.h"

#include "runtime/render/Shader.h"
#include "runtime/render/ShaderProperty.h"

Runtime::Vector3 GhostShaderPlayerCarPosition::playerCarPosition = Runtime::Vector3::Zero();
Runtime::Vector3 GhostShaderPlayerCarPosition::playerCarForward = Runtime::Vector3::Zero();

int GhostShaderPlayerCarPosition::PlayerCarPositionId()
{
    // The id is looked up on the first call and reused.
    static const int id = Runtime::ShaderProperty::ToID(PlayerCarPositionProperty);
    return id;
}

void GhostShaderPlayerCarPosition::Update()
{
    const Runtime::Transform* car = _playerCar.Get();
    // Without a car, the last published values stay in place.
    if (car == nullptr)
        return;
    playerCarPosition = car->Position();
    playerCarForward = car->Forward();
    Runtime::Shader::SetGlobalVector(
        PlayerCarPositionId(),
        Runtime::Vector4(playerCarPosition.x, playerCarPosition.y, playerCarPosition.z, 0.0f));
}
