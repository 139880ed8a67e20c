/*
 * Collects the ProductID of every item in an ordered map. The constraint admits only item types
 * derived from IProductID; the map's keys are ignored, and IDs shared by several items are
 * repeated.
 */
#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/models/IProductID.h"

#include <type_traits>
#include <vector>

namespace Montaro::Models::Application
{

struct ProductIDExtension
{
    // The items' product IDs in map order.
    template <class T>
    requires std::is_base_of_v<IProductID, T>
    static std::vector<int> GetProductIDs(const Hollowpine::Core::Data::OrderedMap<int, T>& storage)
    {
        std::vector<int> ids;
        ids.reserve(storage.Count());
        for (const auto& [key, item] : storage)
            ids.push_back(item.ProductID);
        return ids;
    }
};

} // namespace Montaro::Models::Application
