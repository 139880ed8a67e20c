/*
 * Compares the quality level once and then disables itself, so a later change of quality has no
 * effect while it stays disabled.
 */
#include "game/race/effects/DisableIfLowQuality.h"

#include "runtime/render/QualitySettings.h"

void DisableIfLowQuality::Update()
{
    // Strictly below: with the default of 1 only levels under 1 switch things off.
    if (Runtime::QualitySettings::GetQualityLevel() < _ifQualityLowerThan)
    {
        for (const auto& go : _gameObjects)
            if (go)
                go->SetActive(false);
        for (const auto& component : _components)
            if (component)
                component->SetEnabled(false);
    }
    SetEnabled(false);
}
