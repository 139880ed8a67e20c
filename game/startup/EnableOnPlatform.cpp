/*
 * Compares the running platform with the authored list once, on Awake, and switches on the listed
 * objects and components that still resolve.
 */
#include "game/startup/EnableOnPlatform.h"

#include "runtime/core/GameObject.h"

#include <algorithm>

void EnableOnPlatform::Awake()
{
    if (std::find(_platforms.begin(), _platforms.end(), Runtime::CurrentPlatform()) == _platforms.end())
        return;
    for (auto& target : _targets)
        if (auto* go = target.Get())
            go->SetActive(true);
    for (auto& behaviour : _behaviours)
        if (auto* c = behaviour.Get())
            c->SetEnabled(true);
}
