/*
 * Matches regions to behaviours through a registry keyed by full type name. Create tries the
 * level's table first and the naming rule second, then constructs the behaviour and binds it to
 * its region. Data is read on each Create, so replacing it affects only regions created for
 * afterwards.
 */
#include "game/vehicle/regions/RegionBehaviourFactory.h"

#include "game/core/architecture/TypeName.h"
#include "game/vehicle/regions/BaseRegion.h"
#include "game/vehicle/regions/FillNitroRegionBehaviour.h"
#include "game/vehicle/regions/JumpRegionBehaviour.h"
#include "game/vehicle/regions/MeasureSpeedRegionBehaviour.h"
#include "game/vehicle/regions/MultiplySpeedRegionBehaviour.h"
#include "game/vehicle/regions/TurnApexRegionBehaviour.h"

namespace Regions
{
namespace
{
struct BehaviourType
{
    std::type_index Type;
    std::function<std::unique_ptr<BaseRegionBehaviour>()> Construct;
};

template <class T> BehaviourType Known()
{
    return BehaviourType{typeid(T),
                         [] { return std::unique_ptr<BaseRegionBehaviour>(std::make_unique<T>()); }};
}

// Behaviour types by their full name.
std::unordered_map<std::string, BehaviourType>& Registry()
{
    // Built on first use, so the built-in types are present before any Register call adds to or
    // replaces them.
    static std::unordered_map<std::string, BehaviourType> registry = []
    {
        std::unordered_map<std::string, BehaviourType> known;
        for (BehaviourType type :
             {Known<MultiplySpeedRegionBehaviour>(), Known<MultiplySpeedRegionithDurationBehaviour>(),
              Known<FillNitroRegionBehaviour>(), Known<MeasureSpeedRegionBehaviour>(),
              Known<JumpRegionBehaviour>(), Known<TurnApexRegionBehaviour>()})
            known.emplace(Hollowpine::Core::Architecture::TypeName(type.Type), type);
        return known;
    }();
    return registry;
}

const BehaviourType* Find(std::type_index type)
{
    auto found = Registry().find(Hollowpine::Core::Architecture::TypeName(type));
    return found == Registry().end() ? nullptr : &found->second;
}
} // namespace

std::optional<RegionBehaviourFactory::Table> RegionBehaviourFactory::Data;

void RegionBehaviourFactory::Register(std::type_index type, Constructor constructor)
{
    // Registering a name again replaces its constructor. BehaviourType has no default constructor
    // because of its type_index, so operator[] would not compile here.
    Registry().insert_or_assign(Hollowpine::Core::Architecture::TypeName(type),
                                BehaviourType{type, std::move(constructor)});
}

bool RegionBehaviourFactory::IsRegistered(std::type_index behaviour)
{
    return Find(behaviour) != nullptr;
}

std::string RegionBehaviourFactory::BehaviourName(std::type_index region)
{
    return Hollowpine::Core::Architecture::TypeName(region) + "Behaviour";
}

std::unique_ptr<BaseRegionBehaviour> RegionBehaviourFactory::Create(BaseRegion& region)
{
    // The region is polymorphic, so typeid gives its actual kind rather than BaseRegion.
    const std::type_index type = typeid(region);
    const BehaviourType* behaviour = nullptr;
    if (Data)
    {
        auto exact = Data->find(type);
        if (exact == Data->end())
            exact = Data->find(region.DirectBaseType());
        // A row naming an unregistered behaviour leaves the pointer null, and the lookup by name
        // below still gets its turn.
        if (exact != Data->end())
            behaviour = Find(exact->second);
    }
    if (!behaviour)
    {
        // For example, MultiplySpeedRegion finds MultiplySpeedRegionBehaviour here; getting the
        // variant with the after-time takes a table row.
        auto byName = Registry().find(BehaviourName(type));
        if (byName != Registry().end())
            behaviour = &byName->second;
    }
    if (!behaviour)
        return nullptr;
    std::unique_ptr<BaseRegionBehaviour> created = behaviour->Construct();
    if (!created)
        return nullptr;
    // Binding comes before the behaviour is handed out, because its Enter relies on Region().
    created->SetRegion(region);
    return created;
}
} // namespace Regions
