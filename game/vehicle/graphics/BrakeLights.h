#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/render/MeshRenderer.h"

#include <vector>

// The glowing lamps on a car model's tail, shown only while the car brakes.
class BrakeLights : public Runtime::Component
{
public:
    explicit BrakeLights(std::vector<Runtime::Ref<Runtime::MeshRenderer>> renderers)
        : _renderers(std::move(renderers))
    {
    }

    // Enables or disables every renderer.
    void SetLightsOn(bool on);
    bool LightsOn() const { return _on; }
    const std::vector<Runtime::Ref<Runtime::MeshRenderer>>& Renderers() const { return _renderers; }

private:
    std::vector<Runtime::Ref<Runtime::MeshRenderer>> _renderers;
    bool _on = false;
};
