#pragma once

#include "runtime/core/Event.h"

#include <string>

namespace Runtime
{

// Links the operating system hands to the running game (per engine): raised on the main thread, at
// the start of the frame after they arrive. The link the game was launched with is not raised here.
struct DeepLinks
{
    Event<const std::string&> Activated;

    // The current engine's.
    static DeepLinks& Current();
};

} // namespace Runtime
