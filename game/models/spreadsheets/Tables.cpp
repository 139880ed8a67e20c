/*
 * Turns the CSV text of the design sheets into typed row maps, choosing the row type and the table
 * by the sheet's gid. Parse fills one optional table per call, and IsLoaded reads that same
 * optional back. Sheets, Parse and IsLoaded each spell out the full set of gids, so a new sheet
 * has to be added to all three and to DownloadStep.
 */
#include "game/models/spreadsheets/Tables.h"

#include "game/core/data/CsvUtility.h"
#include "game/models/spreadsheets/SpreadsheetSettings.h"

#include <stdexcept>

namespace Montaro::Models::GoogleSpreadsheets
{

using Hollowpine::Core::Data::CsvUtility;

namespace
{
constexpr char RowsSeparator = '\n';
constexpr char ColumnsSeparator = ',';

// One T per integer key, read from the "ID" column. CarSkins does not go through here because its
// table holds a vector of rows under each key.
template <class T> RowMap<T> Keyed(std::string_view text)
{
    return CsvUtility::GetDictionary<int, T>(text, "ID", RowsSeparator, ColumnsSeparator);
}
} // namespace

const std::array<Tables::Sheet, 10>& Tables::Sheets()
{
    // The order must match the cases of DownloadStep: Initialize takes only the count from this
    // array and passes the bare index to that switch. Index 0 is Products and index 9 is Colors in
    // both.
    static const std::array<Sheet, 10> sheets = {{
        {"Products", ProductsGid},
        {"Races", RacesGid},
        {"Cars", CarsGid},
        {"CarSkins", CarSkinsGid},
        {"CarDecals", CarDecalsGid},
        {"CarRoofItems", CarRoofItemsGid},
        {"AvatarFonts", AvatarFontsGid},
        {"AvatarBackgrounds", AvatarBackgroundsGid},
        {"CarParams", CarParamsGid},
        {"Colors", ColorsGid},
    }};
    return sheets;
}

// The configured document is looked up once, here, and kept as a string, so a later change of the
// settings does not reach an existing Tables.
Tables::Tables(bool offline, std::string sheetID)
    : _offline(offline),
      _sheetID(sheetID.empty() ? SpreadsheetSettings::Current().DocumentID : std::move(sheetID))
{
}

// The new map is built in full before it is assigned, which is why a throw cannot leave a
// half-filled table. The CarParams row type needs its namespace in front because the member of the
// same name hides it inside the class.
void Tables::Parse(std::string_view gid, std::string_view text)
{
    if (gid == ProductsGid)
        Products = Keyed<Product>(text);
    else if (gid == RacesGid)
        Races = Keyed<Race>(text);
    else if (gid == CarsGid)
        Cars = Keyed<Car>(text);
    else if (gid == CarSkinsGid)
        CarSkins = CsvUtility::GetRankedDictionary<CarSkin>(text, false, RowsSeparator, ColumnsSeparator);
    else if (gid == CarDecalsGid)
        CarDecals = Keyed<CarDecal>(text);
    else if (gid == CarRoofItemsGid)
        CarRoofItems = Keyed<CarRoofItem>(text);
    else if (gid == ColorsGid)
        Colors = Keyed<Color>(text);
    else if (gid == AvatarFontsGid)
        AvatarFonts = Keyed<AvatarFont>(text);
    else if (gid == AvatarBackgroundsGid)
        AvatarBackgrounds = Keyed<AvatarBackground>(text);
    else if (gid == CarParamsGid)
        CarParams = Keyed<GoogleSpreadsheets::CarParams>(text);
    else
        throw std::invalid_argument("unknown sheet " + std::string(gid));
}

// Tests the optional and not the number of rows, so a sheet that parsed to an empty map still
// counts as loaded. An unknown gid gives false here, while Parse throws on it.
bool Tables::IsLoaded(std::string_view gid) const
{
    if (gid == ProductsGid)
        return Products.has_value();
    if (gid == RacesGid)
        return Races.has_value();
    if (gid == CarsGid)
        return Cars.has_value();
    if (gid == CarSkinsGid)
        return CarSkins.has_value();
    if (gid == CarDecalsGid)
        return CarDecals.has_value();
    if (gid == CarRoofItemsGid)
        return CarRoofItems.has_value();
    if (gid == ColorsGid)
        return Colors.has_value();
    if (gid == AvatarFontsGid)
        return AvatarFonts.has_value();
    if (gid == AvatarBackgroundsGid)
        return AvatarBackgrounds.has_value();
    if (gid == CarParamsGid)
        return CarParams.has_value();
    return false;
}

} // namespace Montaro::Models::GoogleSpreadsheets
