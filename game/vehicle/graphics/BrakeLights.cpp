/*
 * Switches a model's lamp renderers together and remembers the state, skipping empty references.
 */
#include "game/vehicle/graphics/BrakeLights.h"

void BrakeLights::SetLightsOn(bool on)
{
    _on = on;
    for (const auto& renderer : _renderers)
        if (renderer)
            renderer->SetEnabled(on);
}
