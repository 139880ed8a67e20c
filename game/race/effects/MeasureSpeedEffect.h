#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

#include <vector>

// A speed trap's flash: its lamps light one per frame, the camera flashes, and a frame later the
// lamps go out.
class MeasureSpeedEffect : public Runtime::Component
{
public:
    explicit MeasureSpeedEffect(std::vector<Runtime::Ref<Runtime::GameObject>> cameraFlashGOs)
        : _cameraFlashGOs(std::move(cameraFlashGOs))
    {
    }

    void TriggerEffect();

private:
    Runtime::Routine Flash();

    std::vector<Runtime::Ref<Runtime::GameObject>> _cameraFlashGOs;
};
