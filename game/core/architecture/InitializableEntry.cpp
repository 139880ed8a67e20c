/*
 * Gates per-frame work on a flag and turns a step's outcome into pipeline events. The flag changes
 * before the event is raised, so handlers already see the new state. The two failure reports leave
 * the flag as it was.
 */
#include "game/core/architecture/InitializableEntry.h"

namespace Hollowpine::Core::Architecture
{

void InitializableEntry::Update()
{
    if (_initialized)
        OnUpdate();
}

void InitializableEntry::Initialized()
{
    _initialized = true;
    OnInitialized.Raise(static_cast<IInitializableAsync&>(*this));
}

void InitializableEntry::Deinitialized()
{
    _initialized = false;
    OnDeinitialized.Raise(static_cast<IInitializableAsync&>(*this));
}

void InitializableEntry::InitializeFailed(const std::string& message)
{
    OnInitializeFailed.Raise(static_cast<IInitializableAsync&>(*this), InitializableFailedEventArgs{message});
}

void InitializableEntry::DeinitializeFailed(const std::string& message)
{
    OnDeinitializeFailed.Raise(static_cast<IInitializableAsync&>(*this),
                               InitializableFailedEventArgs{message});
}

} // namespace Hollowpine::Core::Architecture
