#pragma once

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

// The by-name member copies, one per row type: members of the same name, nothing else.
Product ToModel(const GoogleSpreadsheets::Product& row);
Race ToModel(const GoogleSpreadsheets::Race& row);
Car ToModel(const GoogleSpreadsheets::Car& row);
CarSkin ToModel(const GoogleSpreadsheets::CarSkin& row);
CarDecal ToModel(const GoogleSpreadsheets::CarDecal& row);
CarRoofItem ToModel(const GoogleSpreadsheets::CarRoofItem& row);
AvatarFont ToModel(const GoogleSpreadsheets::AvatarFont& row);
AvatarBackground ToModel(const GoogleSpreadsheets::AvatarBackground& row);
CarParams ToModel(const GoogleSpreadsheets::CarParams& row);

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
            result.Add(key, TModel(ToModel(row)));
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
                result.Add(key, TModel(ToModel(row)));
        return result;
    }

    static ModelMap<Car> GetCars(const GoogleSpreadsheets::Tables& tables, const ProductIDs& validProductIDs);
    // No list: every colour row is kept.
    static Application::Colors GetColors(const GoogleSpreadsheets::Tables& tables,
                                         const ProductIDs* validProductIDs = nullptr);
};

} // namespace Montaro::Models::Application
