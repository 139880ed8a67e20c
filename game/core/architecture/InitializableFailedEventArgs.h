/*
 * Carries the message text passed along with initialization and deinitialization failure events.
 */
#pragma once

#include <string>

namespace Hollowpine::Core::Architecture
{

struct InitializableFailedEventArgs
{
    std::string Message;
};

} // namespace Hollowpine::Core::Architecture
