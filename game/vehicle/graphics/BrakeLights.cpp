#include "game/vehicle/graphics/BrakeLights.h"

#include "runtime/render/Material.h"

namespace
{
const Runtime::Color Off(0.35f, 0.0f, 0.0f, 1.0f);
const Runtime::Color On(2.2f, 0.15f, 0.1f, 1.0f);
} // namespace

void BrakeLights::SetLightsOn(bool on)
{
    _on = on;
    for (const auto& renderer : _renderers)
        if (renderer)
            for (const auto& material : renderer->Materials())
                material->SetColor("_EmissionColor", on ? On : Off);
}
