/*
 * Rolls the picture about its local z axis, so a steer input of 0.5 gives -45 degrees. Without an
 * input module it searches the scene and starts turning on a later update.
 */
#include "game/vehicle/Wheel.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

void Wheel::Update()
{
    InputModule* input = _inputModule.Get();
    if (!input)
    {
        _inputModule = Runtime::SceneManager::FindObjectOfType<InputModule>();
        return;
    }
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, input->GetSteerAndAccelerationInputs().x * -90.0f});
}
