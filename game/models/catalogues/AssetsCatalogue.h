#pragma once

#include "game/models/catalogues/BaseAssetCatalogue.h"

#include <any>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Montaro::Models::Catalogues
{

// Finds the catalogue registered for an asset type (one for scene templates, one for textures).
class AssetsCatalogue
{
public:
    template <class T> void Register(std::shared_ptr<BaseAssetCatalogue<T>> catalogue)
    {
        catalogue->Initialize();
        _catalogues[std::type_index(typeid(T))] = std::move(catalogue);
    }

    // None when no catalogue holds that type.
    template <class T> std::shared_ptr<BaseAssetCatalogue<T>> GetCatalogue() const
    {
        auto it = _catalogues.find(std::type_index(typeid(T)));
        if (it == _catalogues.end())
            return nullptr;
        return std::any_cast<std::shared_ptr<BaseAssetCatalogue<T>>>(it->second);
    }

    // The asset, or the catalogue's fallback; a default T when no catalogue holds the type.
    template <class T> T Get(int id) const
    {
        auto catalogue = GetCatalogue<T>();
        return catalogue ? catalogue->Get(id) : T{};
    }

private:
    std::unordered_map<std::type_index, std::any> _catalogues;
};

} // namespace Montaro::Models::Catalogues
