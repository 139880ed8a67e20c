/*
 * Keeps registrations in a two-level map, type first and then ID, along with the current global
 * container. The typed Set, Get and GetShared templates of the header end up in the Set and
 * GetEntry defined here.
 */
#include "game/core/architecture/IOCContainer.h"

#include "game/core/common/KeyNotFoundError.h"

namespace
{
std::weak_ptr<IOCContainer>& GlobalSlot()
{
    // Held weakly, so the global does not keep a container alive: once its last owner lets go,
    // lock() gives null.
    static std::weak_ptr<IOCContainer> global;
    return global;
}
} // namespace

std::shared_ptr<IOCContainer> IOCContainer::Global()
{
    return GlobalSlot().lock();
}

void IOCContainer::SetGlobal(const std::shared_ptr<IOCContainer>& container)
{
    GlobalSlot() = container;
}

void IOCContainer::Set(std::type_index type, Entry entry, const std::string& id)
{
    _instances[type][id] = std::move(entry);
}

const IOCContainer::Entry& IOCContainer::GetEntry(std::type_index type, const std::string& id) const
{
    auto byType = _instances.find(type);
    if (byType == _instances.end())
        throw std::runtime_error(
            "IOC missing instance for type: " + Hollowpine::Core::Architecture::TypeName(type) + " ID:" + id);
    // A registered none passes both lookups and comes back as an entry whose Get() is null, so a
    // throw means nothing was registered.
    auto byId = byType->second.find(id);
    if (byId == byType->second.end())
        throw Hollowpine::Core::Common::KeyNotFoundError::ForKey(id);
    return byId->second;
}

void* IOCContainer::Get(std::type_index type, const std::string& id) const
{
    return GetEntry(type, id).Get();
}

bool IOCContainer::Contains(std::type_index type, const std::string& id) const
{
    auto byType = _instances.find(type);
    return byType != _instances.end() && byType->second.count(id) != 0;
}
