#pragma once

#include "game/vehicle/graphics/CarAssetCatalogues.h"
#include "game/vehicle/graphics/CarDecalSpawnersList.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <memory>
#include <vector>

namespace Montaro::Models::Application
{
class UserAvatar;
}

// Shows a car model's decal: a picture from the catalogue, or the racing number, on every spot of
// one position variant.
class CarDecalSetter : public Runtime::Component
{
public:
    CarDecalSetter(std::shared_ptr<const CarDecalSpriteCatalogue> decalCatalogue,
                   std::vector<Runtime::Ref<CarDecalSpawnersList>> decalPositionVariants)
        : _decalCatalogue(std::move(decalCatalogue)), _decalPositionVariants(std::move(decalPositionVariants))
    {
    }

    void SetNumberPrefab(ModelTemplate numberPrefab) { _numberPrefab = std::move(numberPrefab); }
    void SetUserAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar)
    {
        _userAvatar = std::move(avatar);
    }
    // Clears every spot first; 0 shows nothing, 1 the number, other ids the catalogue's picture. A
    // variant outside the list shows nothing.
    void SetDecal(int decalId, int variant);

    const std::vector<Runtime::Ref<CarDecalSpawnersList>>& DecalPositionVariants() const
    {
        return _decalPositionVariants;
    }

private:
    std::shared_ptr<const CarDecalSpriteCatalogue> _decalCatalogue;
    std::vector<Runtime::Ref<CarDecalSpawnersList>> _decalPositionVariants;
    ModelTemplate _numberPrefab;
    std::shared_ptr<Montaro::Models::Application::UserAvatar> _userAvatar;
};
