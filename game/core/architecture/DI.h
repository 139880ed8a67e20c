#pragma once

#include "game/core/architecture/MemberTable.h"

#include <any>
#include <span>
#include <string>
#include <vector>

namespace Hollowpine::Core::Architecture
{

// Fills marked members from a container, and copies members between objects by name, through the
// per-class member tables.
class DI
{
public:
    // Every injectable property, then every injectable field, in declaration order: each is fetched
    // from `ioc` under its type and ID and assigned before the next one is looked at, so a failing
    // Get leaves the earlier members assigned and throws the container's error.
    static void Inject(IHasMemberTable& target, const IOCContainer& ioc);
    // Assigns one member.
    static void Inject(IHasMemberTable& target, const MemberInfo& member, const std::any& value);
    // Copies the source's public property `propertyName` if both objects have one of that name.
    static void Inject(IHasMemberTable& target, const IHasMemberTable& source,
                       const std::string& propertyName);
    // For every injectable property, then field, of target: the source's public member of the same name.
    static void Inject(IHasMemberTable& target, const IHasMemberTable& source);
    // Like Inject(target, source) over every member, marked or not: public properties from the source's
    // public properties, then every field from the source's public fields. Matching target properties
    // must be writable.
    static void Map(IHasMemberTable& target, const IHasMemberTable& source);

    // Every injectable public property is set to the first of `done` that is of its type (none if
    // no such item); the pipeline does this before it starts an item.
    static void InjectFromItems(IHasMemberTable& target, std::span<IInitializableAsync* const> done);

    static std::vector<const MemberInfo*> GetInjectableProperties(const IHasMemberTable& obj);
    static std::vector<const MemberInfo*> GetInjectableFields(const IHasMemberTable& obj);
    static std::vector<const MemberInfo*> GetProperties(const IHasMemberTable& obj);
    static std::vector<const MemberInfo*> GetFields(const IHasMemberTable& obj);
};

} // namespace Hollowpine::Core::Architecture
