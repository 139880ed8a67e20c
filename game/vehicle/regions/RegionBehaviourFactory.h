#pragma once

#include "game/vehicle/regions/BaseRegionBehaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace Regions
{
class BaseRegion;

// Chooses the behaviour of each region when it wakes: by the level's table (Data) for the region's
// type or its direct base, else by name ("<region type>Behaviour") among the registered behaviour
// types.
class RegionBehaviourFactory
{
public:
    using Table = std::unordered_map<std::type_index, std::type_index>;

    // Region type -> behaviour type. Set by the level assembly before a level loads; replaced each
    // time. Without it every region goes by name.
    static std::optional<Table> Data;

    static std::unique_ptr<BaseRegionBehaviour> Create(BaseRegion& region);

    // Makes a behaviour type known to the factory (the built-in ones are known from the start).
    template <class T> static void Register()
    {
        Register(typeid(T), [] { return std::unique_ptr<BaseRegionBehaviour>(std::make_unique<T>()); });
    }
    static bool IsRegistered(std::type_index behaviour);
    // The name a region type looks its behaviour up by, e.g. "Regions::JumpRegionBehaviour".
    static std::string BehaviourName(std::type_index region);

private:
    using Constructor = std::function<std::unique_ptr<BaseRegionBehaviour>()>;
    static void Register(std::type_index type, Constructor constructor);
};
} // namespace Regions
