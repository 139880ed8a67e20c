/*
 * Tracks whether an entry is initialized and raises the matching event with the entry itself as
 * sender. The failure reports leave the flag as it was.
 */
#include "game/core/architecture/BuilderEntry.h"

#include <stdexcept>

namespace Hollowpine::Core::Architecture
{

void BuilderEntry::Initialized()
{
    // Set before the event, so handlers already see IsInitialized() as true.
    _initialized = true;
    OnInitialized.Raise(static_cast<IInitializableAsync&>(*this));
}

void BuilderEntry::Deinitialized()
{
    _initialized = false;
    OnDeinitialized.Raise(static_cast<IInitializableAsync&>(*this));
}

void BuilderEntry::InitializeFailed(const std::string& message)
{
    OnInitializeFailed.Raise(static_cast<IInitializableAsync&>(*this), InitializableFailedEventArgs{message});
}

void BuilderEntry::DeinitializeFailed(const std::string& message)
{
    OnDeinitializeFailed.Raise(static_cast<IInitializableAsync&>(*this),
                               InitializableFailedEventArgs{message});
}

IOCContainer& BuilderEntry::Container() const
{
    // Throws when used before SetIOCContainer has supplied a container, instead of dereferencing
    // null.
    if (!_container)
        throw std::logic_error("BuilderEntry " + Name() + " has no container: it is not listed by a Builder");
    return *_container;
}

} // namespace Hollowpine::Core::Architecture
