#pragma once

#include "game/core/architecture/TypeName.h"

#include <string>
#include <typeindex>
#include <vector>

namespace Hollowpine::Core::Architecture
{

class IInitializableAsync;

// The [InitializeRequire] types written on one class, in order. Only the table of an item's own
// class counts: an item whose class declares none (even if a base class does) has no prerequisites.
class InitializeRequire
{
public:
    struct RequiredType
    {
        std::string Name;
        bool (*IsInstance)(const IInitializableAsync& item);
    };

    template <class Owner, class... Required> static InitializeRequire Of()
    {
        InitializeRequire table(typeid(Owner));
        (table._types.push_back(RequiredType{TypeName<Required>(), &IsA<Required>}), ...);
        return table;
    }

    std::type_index OwnerType() const { return _owner; }
    const std::vector<RequiredType>& Types() const { return _types; }

private:
    explicit InitializeRequire(std::type_index owner) : _owner(owner) {}

    template <class T> static bool IsA(const IInitializableAsync& item)
    {
        return dynamic_cast<const T*>(&item) != nullptr;
    }

    std::type_index _owner;
    std::vector<RequiredType> _types;
};

} // namespace Hollowpine::Core::Architecture
