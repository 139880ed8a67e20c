/*
 * Reaches the UI registry through the current engine's state; no engine means no registry.
 */
#include "runtime/ui/detail/UiRegistry.h"

#include "runtime/core/Engine.h"

namespace Runtime::UI::detail
{

UiRegistry* UiRegistry::Find()
{
    Engine* engine = Engine::Current();
    return engine ? &engine->State<UiRegistry>() : nullptr;
}

} // namespace Runtime::UI::detail
