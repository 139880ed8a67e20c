#pragma once

#include "game/core/architecture/DI.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/spreadsheets/Tables.h"

#include <memory>
#include <stdexcept>
#include <unordered_set>

namespace Montaro::Models::Application
{

// Design data that cannot make a database: a table missing, a car without a skin group, a colour
// ID or colour product ID repeated in a palette.
class DesignDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A new model with every member of the row that has the same name copied in (DI::Map).
template <class TModel, class TRow> TModel ToModel(const TRow& row)
{
    TModel model;
    Hollowpine::Core::Architecture::DI::Map(model, row);
    return model;
}

class GameDesignDatabaseFactory
{
public:
    using ProductIDs = std::unordered_set<int>;

    // releaseData drops the rows of unreleased products (colours excepted). Throws DesignDataError.
    static std::shared_ptr<GameDesignDatabase> Create(const GoogleSpreadsheets::Tables& tables,
                                                      bool releaseData);

    // Row map -> model map, copying the same-named members; with validProductIDs, rows whose
    // product is not listed are skipped.
    template <class TModel, class TRow>
    static ModelMap<TModel> GetDictionary(const GoogleSpreadsheets::RowMap<TRow>& source)
    {
        ModelMap<TModel> result;
        result.reserve(source.Count());
        for (const auto& [key, row] : source)
            result.Add(key, ToModel<TModel>(row));
        return result;
    }

    template <class TModel, class TRow>
    requires std::is_base_of_v<IProductID, TRow>
    static ModelMap<TModel> GetDictionary(const GoogleSpreadsheets::RowMap<TRow>& source,
                                          const ProductIDs& validProductIDs)
    {
        ModelMap<TModel> result;
        for (const auto& [key, row] : source)
            if (validProductIDs.contains(row.ProductID))
                result.Add(key, ToModel<TModel>(row));
        return result;
    }

    static ModelMap<Car> GetCars(const GoogleSpreadsheets::Tables& tables, const ProductIDs& validProductIDs);
    // No list: every colour row is kept.
    static Application::Colors GetColors(const GoogleSpreadsheets::Tables& tables,
                                         const ProductIDs* validProductIDs = nullptr);
};

} // namespace Montaro::Models::Application
