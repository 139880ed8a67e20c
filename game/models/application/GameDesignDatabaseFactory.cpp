/*
 * Turns the parsed sheet tables into the catalogue that the game reads. Create first reduces the
 * products to those that are kept, takes their IDs as the valid set, and uses it to filter the
 * races, cars, skins, decals, roof items, fonts and backgrounds. Colours and car parameters are
 * not filtered. A missing table, a kept car without a skin group or a repeated colour ends in a
 * DesignDataError, so the caller gets no half-built database.
 */
#include "game/models/application/GameDesignDatabaseFactory.h"

#include <string>

namespace Montaro::Models::Application
{

namespace Rows = GoogleSpreadsheets;

namespace
{
template <class T> const T& Require(const std::optional<T>& table, const char* name)
{
    if (!table)
        throw DesignDataError(std::string("the table ") + name + " is not loaded");
    return *table;
}
} // namespace

std::shared_ptr<GameDesignDatabase> GameDesignDatabaseFactory::Create(const Rows::Tables& tables,
                                                                      bool releaseData)
{
    auto db = std::make_shared<GameDesignDatabase>();

    const auto& productRows = Require(tables.Products, "Products");
    // Must come first: releaseData acts on this one table and reaches the other items through the
    // valid set made from it.
    Rows::RowMap<Rows::Product> released;
    for (const auto& [key, row] : productRows)
        if (!releaseData || row.Released)
            released.Add(key, row);
    db->Products = GetDictionary<Product>(released);

    ProductIDs valid;
    for (const auto& [key, product] : db->Products)
        valid.insert(key);

    db->Races = GetDictionary<Race>(Require(tables.Races, "Races"), valid);
    db->Cars = GetCars(tables, valid);
    db->CarDecals = GetDictionary<CarDecal>(Require(tables.CarDecals, "CarDecals"), valid);
    db->CarRoofItems = GetDictionary<CarRoofItem>(Require(tables.CarRoofItems, "CarRoofItems"), valid);
    // No list is passed, so colours of unreleased products stay; ColorsPalette::GetColor needs IDs
    // without gaps.
    db->Colors = GetColors(tables);
    db->AvatarFonts = GetDictionary<AvatarFont>(Require(tables.AvatarFonts, "AvatarFonts"), valid);
    db->AvatarBackgrounds =
        GetDictionary<AvatarBackground>(Require(tables.AvatarBackgrounds, "AvatarBackgrounds"), valid);
    db->CarParams = GetDictionary<CarParams>(Require(tables.CarParams, "CarParams"));
    return db;
}

ModelMap<Car> GameDesignDatabaseFactory::GetCars(const Rows::Tables& tables,
                                                 const ProductIDs& validProductIDs)
{
    const auto& carRows = Require(tables.Cars, "Cars");
    const auto& skinGroups = Require(tables.CarSkins, "CarSkins");
    ModelMap<Car> cars;
    for (const auto& [key, row] : carRows)
    {
        // Tested before the skin group, so a dropped car may lack one without an error.
        if (!validProductIDs.contains(row.ProductID))
            continue;
        Car car = ToModel<Car>(row);
        const auto* group = skinGroups.Find(row.ID);
        if (!group)
            throw DesignDataError("the car " + std::to_string(row.ID) + " has no skin group");
        for (const auto& skinRow : *group)
            if (validProductIDs.contains(skinRow.ProductID))
            {
                CarSkin skin = ToModel<CarSkin>(skinRow);
                // Dropped skins shorten the list but the others keep their IDs: ranks 0, 1 and 2
                // without 1 leave indexes 0 and 1 with IDs 0 and 2.
                skin.ID = skinRow.Rank;
                car.Skins.push_back(std::move(skin));
            }
        cars.Add(key, std::move(car));
    }
    return cars;
}

Colors GameDesignDatabaseFactory::GetColors(const Rows::Tables& tables, const ProductIDs* validProductIDs)
{
    const auto& colorRows = Require(tables.Colors, "Colors");
    ColorsPalette all, body, thruster, font;
    try
    {
        for (const auto& [key, row] : colorRows)
        {
            if (validProductIDs && !validProductIDs->contains(row.ProductID))
                continue;
            // A code that does not parse leaves opaque white, which tints nothing.
            Runtime::Color color(1, 1, 1, 1);
            Runtime::Color parsed;
            // Parsing into its own variable keeps whatever a failed parse leaves there out of the
            // palettes.
            if (Runtime::Color::TryParseHtmlString(row.ColorCode, parsed))
                color = parsed;
            ColorData data{row.ID, row.ProductID, color};
            if (row.Body)
                body.AddColor(data);
            if (row.Thruster)
                thruster.AddColor(data);
            if (row.Font)
                font.AddColor(data);
            // This palette takes each row that is kept, so two rows sharing a product fail here
            // even when one is a Body colour and the other a Font colour.
            all.AddColor(data);
        }
    }
    catch (const std::invalid_argument& e)
    {
        // AddColor throws invalid_argument on a repeat, while callers are promised
        // DesignDataError.
        throw DesignDataError(std::string("Colors: ") + e.what());
    }
    Colors colors(std::move(all));
    colors.AddPalette(Colors::PaletteType::Body, std::move(body));
    colors.AddPalette(Colors::PaletteType::Thruster, std::move(thruster));
    colors.AddPalette(Colors::PaletteType::Font, std::move(font));
    return colors;
}

} // namespace Montaro::Models::Application
