/*
 * Carries the requested state to listeners of a view's activation event.
 */
#pragma once

namespace Hollowpine::Core::Architecture
{

struct SetActiveEventArgs
{
    bool Active = false;
};

} // namespace Hollowpine::Core::Architecture
