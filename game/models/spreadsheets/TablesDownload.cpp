#include "game/models/spreadsheets/Spreadsheets.h"
#include "game/models/spreadsheets/SpreadsheetSettings.h"
#include "game/models/spreadsheets/Tables.h"
#include "runtime/core/Log.h"
#include "runtime/core/Routine.h"

namespace Montaro::Models::GoogleSpreadsheets
{

Runtime::Routine Tables::Download(std::string gid, std::function<void(const std::string&)> onCompleted,
                                  std::function<void(const std::string&)> onError)
{
    co_await Spreadsheets::GetSheetsDataWithCache(_sheetID, std::move(gid), std::move(onCompleted),
                                                  std::move(onError), _offline, SpreadsheetSettings::CsvFormat);
}

Runtime::Routine Tables::DownloadSheet(std::string gid)
{
    // Parse throws on a sheet that does not read; Spreadsheets turns that into onError.
    co_await Download(
        gid, [this, gid](const std::string& text) { Parse(gid, text); },
        [](const std::string& error) { Runtime::Log::Error(error); });
}

Runtime::Routine Tables::DownloadProducts()
{
    return DownloadSheet(std::string(ProductsGid));
}
Runtime::Routine Tables::DownloadRaces()
{
    return DownloadSheet(std::string(RacesGid));
}
Runtime::Routine Tables::DownloadCars()
{
    return DownloadSheet(std::string(CarsGid));
}
Runtime::Routine Tables::DownloadCarSkins()
{
    return DownloadSheet(std::string(CarSkinsGid));
}
Runtime::Routine Tables::DownloadCarDecals()
{
    return DownloadSheet(std::string(CarDecalsGid));
}
Runtime::Routine Tables::DownloadCarRoofItems()
{
    return DownloadSheet(std::string(CarRoofItemsGid));
}
Runtime::Routine Tables::DownloadColors()
{
    return DownloadSheet(std::string(ColorsGid));
}
Runtime::Routine Tables::DownloadAvatarFonts()
{
    return DownloadSheet(std::string(AvatarFontsGid));
}
Runtime::Routine Tables::DownloadAvatarBackgrounds()
{
    return DownloadSheet(std::string(AvatarBackgroundsGid));
}
Runtime::Routine Tables::DownloadCarParams()
{
    return DownloadSheet(std::string(CarParamsGid));
}

Runtime::Routine Tables::Initialize(std::function<void(float)> onProgressChanged)
{
    auto report = [&onProgressChanged](float progress)
    {
        if (onProgressChanged)
            onProgressChanged(progress);
    };
    co_await DownloadProducts();
    report(0.1f);
    co_await DownloadRaces();
    report(0.2f);
    co_await DownloadCars();
    report(0.3f);
    co_await DownloadCarSkins();
    report(0.4f);
    co_await DownloadCarDecals();
    report(0.5f);
    co_await DownloadCarRoofItems();
    report(0.6f);
    co_await DownloadAvatarFonts();
    report(0.7f);
    co_await DownloadAvatarBackgrounds();
    report(0.8f);
    co_await DownloadCarParams();
    report(0.9f);
    co_await DownloadColors();
    report(1.0f);
}

} // namespace Montaro::Models::GoogleSpreadsheets
