/*
 * Checks the design sheets and collects the problems as a list instead of stopping at the first
 * one. Run reads and parses the sheets one at a time, then runs the checks that compare tables
 * with one another, and at the end builds the release database to test what only shows once
 * unreleased rows are gone. The Checker carries the caller's problem list through the helper
 * functions, which skip a table that did not load. The tables hold no row numbers, so the checks
 * rebuild them by counting along each map from 2, the row below the header.
 */
#include "game/models/application/DesignDataCheck.h"

#include "game/core/data/CsvUtility.h"
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "runtime/math/Color.h"

#include <map>
#include <set>

namespace Montaro::Models::Application
{

namespace Rows = GoogleSpreadsheets;
using Hollowpine::Core::Data::CsvConversionObserver;
using Hollowpine::Core::Data::CsvError;
using Hollowpine::Core::Data::CsvUtility;

namespace
{
class Checker
{
public:
    explicit Checker(std::vector<DesignProblem>& problems) : _problems(problems) {}

    void Add(std::string_view sheet, int row, std::string_view column, std::string message)
    {
        _problems.push_back({std::string(sheet), row, std::string(column), std::move(message)});
    }

    // Looks in the whole Products table, so an unreleased product passes. Stays silent when
    // Products did not load, since otherwise each item would be reported for that one cause.
    void ProductExists(const Rows::Tables& t, std::string_view sheet, int row, int productID)
    {
        if (t.Products && !t.Products->Contains(productID))
            Add(sheet, row, "ProductID",
                "product " + std::to_string(productID) + " is not in Products (the item is dropped)");
    }

    template <class T>
    void ItemProducts(const Rows::Tables& t, const std::optional<Rows::RowMap<T>>& map,
                      std::string_view sheet)
    {
        if (!map)
            return;
        int row = 2;
        for (const auto& [key, item] : *map)
            ProductExists(t, sheet, row++, item.ProductID);
    }

    // The IDs of a palette (or of all colours) must be 0 ... n-1 with unique product IDs.
    void Palette(const Rows::RowMap<Rows::Color>& colors, std::string_view name,
                 bool (*member)(const Rows::Color&))
    {
        // Sorted by ID, so the gap search below does not depend on the order of the rows.
        std::map<int, int> rowsByID;
        std::map<int, int> rowsByProduct;
        int row = 2;
        for (const auto& [key, color] : colors)
        {
            if (member(color))
            {
                rowsByID.emplace(color.ID, row);
                // On a repeat, emplace keeps the old entry and returns it, so it->second is the
                // row that used the product first.
                auto [it, fresh] = rowsByProduct.emplace(color.ProductID, row);
                if (!fresh)
                    Add("Colors", row, "ProductID",
                        std::string(name) + " palette: product " + std::to_string(color.ProductID) +
                            " already used on row " + std::to_string(it->second));
            }
            ++row;
        }
        int expected = 0;
        for (const auto& [id, idRow] : rowsByID)
        {
            // ColorsPalette::GetColor compares an ID with the palette's count, so a gap cuts off
            // the top. With IDs 0, 1 and 3 the walk expects 2, meets 3 and reports 2 as missing,
            // on the row of colour 3.
            if (id != expected)
            {
                Add("Colors", idRow, "ID",
                    std::string(name) + " palette: colour ID " + std::to_string(expected) +
                        " is missing (IDs must run 0 ... " + std::to_string(rowsByID.size() - 1) +
                        " when looked up by ID)");
                // After one gap the later IDs would mismatch as well, so only the first is
                // reported.
                break;
            }
            ++expected;
        }
    }

private:
    std::vector<DesignProblem>& _problems;
};

// The observer takes a plain callback with a void pointer, and the lambda given to it captures
// nothing, so what it needs travels in this struct. It owns nothing: the checker, the sheet name
// and the header must live as long as the observer.
struct ObserverContext
{
    Checker* Check;
    std::string_view Sheet;
    std::vector<std::string_view>* Header;
};

// Falls back to the position when a row has more cells than the header: index 5 under a three-cell
// header gives "column 6".
std::string HeaderName(const std::vector<std::string_view>& header, size_t column)
{
    return column < header.size() ? std::string(Hollowpine::Core::Data::TrimWhiteSpace(header[column]))
                                  : "column " + std::to_string(column + 1);
}

// Checks each skin group against Cars, Products and the palettes, where the first two default
// colours must be Body colours and the third a Thruster colour.
void CheckSkins(Checker& check, const Rows::Tables& t)
{
    if (!t.CarSkins)
        return;
    std::set<int> thruster, body;
    if (t.Colors)
        for (const auto& [id, c] : *t.Colors)
        {
            if (c.Body)
                body.insert(id);
            if (c.Thruster)
                thruster.insert(id);
        }
    // Each car's skins form a block followed by one separator line. Two skins for the first car
    // fill rows 2 and 3, row 4 is the separator, and the next group starts on row 5.
    int row = 2;
    for (const auto& [carID, skins] : *t.CarSkins)
    {
        if (t.Cars && !t.Cars->Contains(carID))
            check.Add("CarSkins", row, "Car",
                      "skin group for car " + std::to_string(carID) + ", which is not in Cars");
        for (size_t i = 0; i < skins.size(); ++i, ++row)
        {
            const auto& s = skins[i];
            // GetCars turns Rank into the skin's ID, while GarageData::AddCar picks a skin by its
            // index in the list, so the two must agree.
            if (s.Rank != static_cast<int>(i))
                check.Add("CarSkins", row, "Rank",
                          "rank " + std::to_string(s.Rank) + " where " + std::to_string(i) +
                              " belongs (ranks run 0, 1, 2 ... per car)");
            check.ProductExists(t, "CarSkins", row, s.ProductID);
            if (t.Colors)
            {
                auto color =
                    [&](int id, const std::set<int>& palette, const char* column, const char* paletteName)
                {
                    if (!palette.contains(id))
                        check.Add("CarSkins", row, column,
                                  "colour " + std::to_string(id) + " is not in the " + paletteName +
                                      " palette");
                };
                color(s.DefaultColor0, body, "DefaultColor0", "Body");
                color(s.DefaultColor1, body, "DefaultColor1", "Body");
                color(s.DefaultColor2, thruster, "DefaultColor2", "Thruster");
            }
            if (s.DecalPositions < 0 || s.RoofItemPositions < 0)
                check.Add("CarSkins", row, "DecalPositions", "position counts cannot be negative");
        }
        ++row; // the separator line
    }
}

void CheckCars(Checker& check, const Rows::Tables& t)
{
    if (!t.Cars)
        return;
    int row = 2;
    for (const auto& [id, car] : *t.Cars)
    {
        check.ProductExists(t, "Cars", row, car.ProductID);
        // Null means either that CarSkins did not load or that this car has no group, so the next
        // test asks for the sheet again and blames the car only in the second case.
        const auto* skins = t.CarSkins ? t.CarSkins->Find(id) : nullptr;
        if (t.CarSkins && !skins)
            check.Add("Cars", row, "ID", "car " + std::to_string(id) + " has no skin group in CarSkins");
        // DefaultSkin is an index into the group: three skins allow 0 to 2. The group is counted
        // as the sheet has it, unreleased skins included.
        if (skins && (car.DefaultSkin < 0 || car.DefaultSkin >= static_cast<int>(skins->size())))
            check.Add("Cars", row, "DefaultSkin",
                      "default skin " + std::to_string(car.DefaultSkin) + " but the car has " +
                          std::to_string(skins->size()) + " skins");
        ++row;
    }
}

void CheckColors(Checker& check, const Rows::Tables& t)
{
    if (!t.Colors)
        return;
    int row = 2;
    for (const auto& [id, c] : *t.Colors)
    {
        Runtime::Color parsed;
        // A bad code does not stop the build, because GetColors then uses white; this check is
        // what reports it.
        if (!Runtime::Color::TryParseHtmlString(c.ColorCode, parsed))
            check.Add("Colors", row, "ColorCode", "'" + c.ColorCode + "' is not an HTML colour");
        check.ProductExists(t, "Colors", row, c.ProductID);
        ++row;
    }
    check.Palette(*t.Colors, "all-colours", [](const Rows::Color&) { return true; });
    check.Palette(*t.Colors, "Body", [](const Rows::Color& c) { return c.Body; });
    check.Palette(*t.Colors, "Thruster", [](const Rows::Color& c) { return c.Thruster; });
    check.Palette(*t.Colors, "Font", [](const Rows::Color& c) { return c.Font; });
}

void CheckRaces(Checker& check, const Rows::Tables& t)
{
    if (!t.Races)
        return;
    int row = 2;
    for (const auto& [id, race] : *t.Races)
    {
        if (race.Map.empty())
            check.Add("Races", row, "Map", "no track scene");
        if (race.Laps < 1)
            check.Add("Races", row, "Laps", "a race needs at least one lap");
        ++row;
    }
}

// Fonts and backgrounds are picked by position; the release build must keep ID == position.
template <class T> void CheckPositions(Checker& check, const ModelMap<T>& map, std::string_view sheet)
{
    // Works on the built map rather than on the rows, since dropping unreleased items moves the
    // later ones up. If IDs 0, 1 and 2 lose 1, ID 2 sits at position 1 and is reported.
    int position = 0;
    for (const auto& [id, item] : map)
    {
        if (id != position)
        {
            check.Add(sheet, 0, "ID",
                      "in the release build ID " + std::to_string(id) + " sits at position " +
                          std::to_string(position) + " (IDs must equal their positions)");
            return;
        }
        ++position;
    }
}

void CheckRequiredIDs(Checker& check, const Rows::Tables& t)
{
    if (t.CarDecals)
        for (int id : {0, 1})
            if (!t.CarDecals->Contains(id))
                check.Add("CarDecals", 0, "ID",
                          "decal " + std::to_string(id) + (id == 0 ? " (none)" : " (number)") +
                              " is missing");
    if (t.CarRoofItems && !t.CarRoofItems->Contains(0))
        check.Add("CarRoofItems", 0, "ID", "roof item 0 (none) is missing");
    if (t.CarParams && !t.CarParams->Contains(GameDesignDatabase::PlayerCarParamsID))
        check.Add("CarParams", 0, "ID", "the player car's parameter set 2 is missing");
    if (t.Products)
    {
        int row = 2;
        for (const auto& [id, p] : *t.Products)
        {
            // The enum can hold a number that has no enumerator, so it is compared as an int; 0 up
            // to Race is accepted.
            int type = static_cast<int>(p.ProductType);
            if (type < 0 || type > static_cast<int>(ProductType::Race))
                check.Add("Products", row, "ProductType", "no product type " + std::to_string(type));
            ++row;
        }
    }
}
// Calls f with a value of the sheet's row type (its type is what matters) and the parsed table.
template <class F> void WithSheet(const Rows::Tables& t, std::string_view gid, F&& f)
{
    // The gid is known only at run time but f needs the row type at compile time, so f is
    // instantiated once per branch. A gid that matches no branch calls nothing.
    if (gid == Rows::Tables::ProductsGid)
        f(Rows::Product{}, t.Products);
    else if (gid == Rows::Tables::RacesGid)
        f(Rows::Race{}, t.Races);
    else if (gid == Rows::Tables::CarsGid)
        f(Rows::Car{}, t.Cars);
    else if (gid == Rows::Tables::CarSkinsGid)
        f(Rows::CarSkin{}, t.CarSkins);
    else if (gid == Rows::Tables::CarDecalsGid)
        f(Rows::CarDecal{}, t.CarDecals);
    else if (gid == Rows::Tables::CarRoofItemsGid)
        f(Rows::CarRoofItem{}, t.CarRoofItems);
    else if (gid == Rows::Tables::ColorsGid)
        f(Rows::Color{}, t.Colors);
    else if (gid == Rows::Tables::AvatarFontsGid)
        f(Rows::AvatarFont{}, t.AvatarFonts);
    else if (gid == Rows::Tables::AvatarBackgroundsGid)
        f(Rows::AvatarBackground{}, t.AvatarBackgrounds);
    else if (gid == Rows::Tables::CarParamsGid)
        f(Rows::CarParams{}, t.CarParams);
}

// A header that names none of the row type's columns reads as an empty table, not as a failure;
// and the game needs a row in every table.
void CheckShape(Checker& check, const Rows::Tables& t, const Rows::Tables::Sheet& sheet,
                const std::vector<std::string_view>& header)
{
    WithSheet(t, sheet.Gid,
              [&]<class Row>(const Row&, const auto& table)
              {
                  size_t matched = 0;
                  try
                  {
                      matched = CsvUtility::GetProperties<Row>(header).size();
                  }
                  catch (const CsvError&)
                  {
                      return; // reported by the parse already
                  }
                  // An unmatched header also leaves the table empty, so the message about missing
                  // rows is given only when some column was recognised.
                  if (matched == 0)
                      check.Add(sheet.Name, 1, "", "the header names none of the sheet's columns");
                  else if (table && table->Count() == 0)
                      check.Add(sheet.Name, 0, "", "the sheet has no rows");
              });
}
} // namespace

std::vector<DesignProblem> DesignDataCheck::Run(const SheetReader& readSheet, Rows::Tables* tablesOut)
{
    std::vector<DesignProblem> problems;
    Checker check(problems);
    Rows::Tables local(true, "-");
    Rows::Tables& t = tablesOut ? *tablesOut : local;

    for (const auto& sheet : Rows::Tables::Sheets())
    {
        std::string error;
        std::optional<std::string> text = readSheet(sheet.Gid, error);
        if (!text)
        {
            check.Add(sheet.Name, 0, "", "cannot read sheet " + std::string(sheet.Gid) + ": " + error);
            continue;
        }
        // The cells are views into text, so text must stay alive while header is used. A text
        // without a line break is taken whole as the header.
        std::vector<std::string_view> header =
            CsvUtility::SplitCells(std::string_view(*text).substr(0, text->find('\n')), ',');
        ObserverContext context{&check, sheet.Name, &header};
        CsvConversionObserver observer(
            [](void* c, size_t line, size_t column, std::string_view what)
            {
                // Lines count from 0 here, the spreadsheet's rows from 1.
                auto* ctx = static_cast<ObserverContext*>(c);
                ctx->Check->Add(ctx->Sheet, static_cast<int>(line) + 1, HeaderName(*ctx->Header, column),
                                std::string(what));
            },
            &context);
        try
        {
            t.Parse(sheet.Gid, *text);
        }
        catch (const CsvError& e)
        {
            check.Add(sheet.Name, static_cast<int>(e.Line()) + 1, "", "the sheet fails: " + e.Reason());
            continue;
        }
        CheckShape(check, t, sheet, header);
    }

    CheckRequiredIDs(check, t);
    CheckRaces(check, t);
    CheckCars(check, t);
    CheckSkins(check, t);
    CheckColors(check, t);
    check.ItemProducts(t, t.Races, "Races");
    check.ItemProducts(t, t.CarDecals, "CarDecals");
    check.ItemProducts(t, t.CarRoofItems, "CarRoofItems");
    check.ItemProducts(t, t.AvatarFonts, "AvatarFonts");
    check.ItemProducts(t, t.AvatarBackgrounds, "AvatarBackgrounds");

    // Create throws on a missing table, which would only repeat a sheet failure already listed, so
    // the build is tried only with a full set.
    bool complete = true;
    for (const auto& sheet : Rows::Tables::Sheets())
        complete = complete && t.IsLoaded(sheet.Gid);
    if (complete)
    {
        try
        {
            auto db = GameDesignDatabaseFactory::Create(t, true);
            CheckPositions(check, db->AvatarFonts, "AvatarFonts");
            CheckPositions(check, db->AvatarBackgrounds, "AvatarBackgrounds");
        }
        catch (const std::exception& e)
        {
            check.Add("", 0, "", std::string("the database does not build: ") + e.what());
        }
    }
    return problems;
}

// Row 0 and an empty column are left out, and an empty sheet name reads as "tables". Sheet Colors,
// row 5, column ID gives "Colors, row 5, column ID: " and then the message.
std::string DesignDataCheck::Format(const DesignProblem& p)
{
    std::string line = p.Sheet.empty() ? "tables" : p.Sheet;
    if (p.Row > 0)
        line += ", row " + std::to_string(p.Row);
    if (!p.Column.empty())
        line += ", column " + p.Column;
    return line + ": " + p.Message;
}

} // namespace Montaro::Models::Application
