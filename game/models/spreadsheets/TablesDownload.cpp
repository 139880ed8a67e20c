/*
 * Fetches the design sheets as coroutines and feeds their text to Parse. Initialize walks the load
 * order one sheet at a time: DownloadStep picks the routine for an index, that routine is
 * DownloadSheet with a fixed gid, and DownloadSheet awaits Download, which goes through the cache
 * in Spreadsheets. Errors reported for a sheet end in the log, so the loop moves on to the next
 * one.
 */
#include "game/models/spreadsheets/SpreadsheetSettings.h"
#include "game/models/spreadsheets/Spreadsheets.h"
#include "game/models/spreadsheets/Tables.h"
#include "runtime/core/Log.h"
#include "runtime/core/Routine.h"

namespace Montaro::Models::GoogleSpreadsheets
{

// Everything is taken by value so that the coroutine frame owns it. A reference parameter could
// dangle once the caller's statement has ended and the routine is still suspended.
Runtime::Routine Tables::Download(std::string gid, std::function<void(const std::string&)> onCompleted,
                                  std::function<void(const std::string&)> onError)
{
    // Named, not temporaries inside co_await: g++ 12 mishandles those.
    Runtime::Routine fetch =
        Spreadsheets::GetSheetsDataWithCache(_sheetID, std::move(gid), std::move(onCompleted),
                                             std::move(onError), _offline, SpreadsheetSettings::CsvFormat);
    co_await fetch;
}

// The completion callback captures this and its own copy of gid, so the Tables object must stay
// alive, at the same address, until the routine has finished.
Runtime::Routine Tables::DownloadSheet(std::string gid)
{
    // Parse throws on a sheet that does not read; Spreadsheets turns that into onError.
    std::function<void(const std::string&)> onCompleted = [this, gid](const std::string& text)
    { Parse(gid, text); };
    // Logging is all that happens to a failed sheet: its table is not touched, and nothing is
    // passed on to whoever awaits the routine. Use IsLoaded to find out whether a table was ever
    // filled.
    std::function<void(const std::string&)> onError = [](const std::string& error)
    { Runtime::Log::Error(error); };
    Runtime::Routine download = Download(gid, std::move(onCompleted), std::move(onError));
    co_await download;
}

// Like the nine functions after it, this is a plain function that hands back DownloadSheet's
// routine. The gid constant is a view, so a std::string is made for the coroutine to own.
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

// The load order; progress is reported after each.
Runtime::Routine Tables::DownloadStep(size_t index)
{
    // The default case stands for index 9, Colors, but it also takes any larger index. A sheet
    // added to Sheets() without a case here would therefore download Colors a second time.
    switch (index)
    {
    case 0:
        return DownloadProducts();
    case 1:
        return DownloadRaces();
    case 2:
        return DownloadCars();
    case 3:
        return DownloadCarSkins();
    case 4:
        return DownloadCarDecals();
    case 5:
        return DownloadCarRoofItems();
    case 6:
        return DownloadAvatarFonts();
    case 7:
        return DownloadAvatarBackgrounds();
    case 8:
        return DownloadCarParams();
    default:
        return DownloadColors();
    }
}

Runtime::Routine Tables::Initialize(std::function<void(float)> onProgressChanged)
{
    for (size_t i = 0; i < Sheets().size(); ++i)
    {
        Runtime::Routine step = DownloadStep(i); // named: g++ 12 mishandles temporaries in co_await
        co_await step;
        // Reported once the step has ended, whether or not its sheet loaded, so 1.0 means that all
        // sheets were tried. With ten sheets, i = 0 gives 1/10 = 0.1 and i = 9 gives 10/10 = 1.0.
        if (onProgressChanged)
            onProgressChanged(static_cast<float>(i + 1) / static_cast<float>(Sheets().size()));
    }
}

} // namespace Montaro::Models::GoogleSpreadsheets
