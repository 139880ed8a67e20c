#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

#include <vector>

// Chooses one layout of a track: each variant is an object holding what only that layout has (its
// checkpoints, barriers, a chicane...). SetVariant(i) activates variant i and deactivates the others.
class TrackVariantsSwitcher : public Runtime::Component
{
public:
    std::vector<Runtime::Ref<Runtime::GameObject>> variants;

    // An index outside the list is logged as an error and changes nothing.
    void SetVariant(int index);
    const std::vector<Runtime::Ref<Runtime::GameObject>>& Variants() const { return variants; }
};
