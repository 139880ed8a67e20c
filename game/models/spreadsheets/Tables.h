#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/models/spreadsheets/SheetRows.h"

#include "runtime/core/Routine.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Montaro::Models::GoogleSpreadsheets
{

template <class T> using RowMap = Hollowpine::Core::Data::OrderedMap<int, T>;

// The ten design sheets: where they come from and their parsed rows. Each table stays unset until
// its sheet has loaded; a sheet that fails leaves it unset and loading goes on.
class Tables
{
public:
    struct Sheet
    {
        std::string_view Name; // the property it fills
        std::string_view Gid;
    };
    // In load order.
    static const std::array<Sheet, 10>& Sheets();

    static constexpr std::string_view ProductsGid = "1438103644";
    static constexpr std::string_view RacesGid = "1359388060";
    static constexpr std::string_view CarsGid = "847567421";
    static constexpr std::string_view CarSkinsGid = "826369535";
    static constexpr std::string_view CarDecalsGid = "1130805449";
    static constexpr std::string_view CarRoofItemsGid = "888993481";
    static constexpr std::string_view ColorsGid = "622299636";
    static constexpr std::string_view AvatarFontsGid = "1145400506";
    static constexpr std::string_view AvatarBackgroundsGid = "1791741599";
    static constexpr std::string_view CarParamsGid = "1138323047";

    // sheetID: the spreadsheet document; empty takes the configured one (SpreadsheetSettings).
    explicit Tables(bool offline, std::string sheetID = {});

    std::optional<RowMap<Product>> Products;
    std::optional<RowMap<Race>> Races;
    std::optional<RowMap<Car>> Cars;
    std::optional<RowMap<std::vector<CarSkin>>> CarSkins;
    std::optional<RowMap<CarDecal>> CarDecals;
    std::optional<RowMap<CarRoofItem>> CarRoofItems;
    std::optional<RowMap<Color>> Colors;
    std::optional<RowMap<AvatarFont>> AvatarFonts;
    std::optional<RowMap<AvatarBackground>> AvatarBackgrounds;
    std::optional<RowMap<GoogleSpreadsheets::CarParams>> CarParams;

    // Parses a sheet's text into its table (replacing it). Throws CsvError on a structural failure,
    // leaving the table as it was; std::invalid_argument for an unknown gid.
    void Parse(std::string_view gid, std::string_view text);
    bool IsLoaded(std::string_view gid) const;

    // Routines (run on a component): every sheet in order, reporting 0.1 ... 1.0 after each.
    Runtime::Routine Initialize(std::function<void(float)> onProgressChanged);
    Runtime::Routine Download(std::string gid, std::function<void(const std::string&)> onCompleted,
                              std::function<void(const std::string&)> onError = {});
    Runtime::Routine DownloadProducts();
    Runtime::Routine DownloadRaces();
    Runtime::Routine DownloadCars();
    Runtime::Routine DownloadCarSkins();
    Runtime::Routine DownloadCarDecals();
    Runtime::Routine DownloadCarRoofItems();
    Runtime::Routine DownloadColors();
    Runtime::Routine DownloadAvatarFonts();
    Runtime::Routine DownloadAvatarBackgrounds();
    Runtime::Routine DownloadCarParams();

    bool Offline() const { return _offline; }
    const std::string& SheetID() const { return _sheetID; }

private:
    Runtime::Routine DownloadSheet(std::string gid);
    Runtime::Routine DownloadStep(size_t index);

    bool _offline;
    std::string _sheetID;
};

} // namespace Montaro::Models::GoogleSpreadsheets
