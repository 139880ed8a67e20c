/*
 * Compares the app's test variant with the list once, in Awake, and switches the target objects
 * and components on if it is listed, off if not.
 */
#include "game/startup/ActiveBasedOnTestVariant.h"

#include "game/core/common/MontaroApp.h"
#include "runtime/core/GameObject.h"

#include <algorithm>

void ActiveBasedOnTestVariant::Awake()
{
    if (_variants.empty())
        return;
    const bool active =
        std::find(_variants.begin(), _variants.end(), MontaroApp::TestVariant) != _variants.end();
    for (auto& target : _targets)
        if (auto* go = target.Get())
            go->SetActive(active);
    for (auto& behaviour : _behaviours)
        if (auto* c = behaviour.Get())
            c->SetEnabled(active);
}
