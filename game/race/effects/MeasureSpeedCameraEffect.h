#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/render/Camera.h"

// The speed-trap flash on the race camera: for one frame it clears to white and draws nothing.
class MeasureSpeedCameraEffect : public Runtime::Component
{
public:
    explicit MeasureSpeedCameraEffect(Runtime::Camera& camera) : _camera(&camera) {}

    void Awake() override;
    void OnDestroy() override;
    // A second call during the flash frame is ignored.
    static void TriggerEffect();
    bool inEffect = false;

private:
    Runtime::Routine Flash();

    Runtime::Ref<Runtime::Camera> _camera;
    static MeasureSpeedCameraEffect* _instance;
};
