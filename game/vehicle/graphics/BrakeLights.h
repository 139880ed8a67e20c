#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/render/MeshRenderer.h"

#include <vector>

// The lamps on a car model's tail: dim red, glowing while the car brakes.
class BrakeLights : public Runtime::Component
{
public:
    explicit BrakeLights(std::vector<Runtime::Ref<Runtime::MeshRenderer>> renderers)
        : _renderers(std::move(renderers))
    {
    }

    void SetLightsOn(bool on);
    bool LightsOn() const { return _on; }

private:
    std::vector<Runtime::Ref<Runtime::MeshRenderer>> _renderers;
    bool _on = false;
};
