#pragma once

#include "runtime/core/Event.h"

namespace Hollowpine::Core::UI
{

// A layer that catches taps beside a pop-up.
class ICloseLayer
{
public:
    virtual ~ICloseLayer() = default;
    // Activates it; `interactable` says whether it takes input.
    virtual void Show(bool interactable) = 0;
    // Deactivates it and raises OnClosed.
    virtual void Close() = 0;
    Runtime::Event<> OnClosed;
};

} // namespace Hollowpine::Core::UI
