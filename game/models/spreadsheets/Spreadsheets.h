#pragma once

#include "runtime/core/Routine.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Runtime
{
class HttpClient;
} // namespace Runtime

namespace Montaro::Models::GoogleSpreadsheets
{

// Fetches one sheet as CSV: from the export endpoint with a device cache, or (off-line) from the
// copy packed with the game. Routines; callbacks run on the main thread and either may be empty.
class Spreadsheets
{
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr const char* CacheFolderName = "SpreadsheetsData";
    static constexpr const char* NoCachedData = "File with cached data not found";

    // One GET of the sheet's export; onCompleted with the body on a 2xx answer, else onError with
    // the transport's error text.
    static Runtime::Routine GetSheetsData(std::string sheetsID, std::string gid, Callback onCompleted,
                                          Callback onError, std::string format = "csv");
    // Off-line: the built-in copy "SpreadsheetsData/<gid>" only. On-line: download and replace the
    // cached copy, or read the cached copy when the download fails.
    static Runtime::Routine GetSheetsDataWithCache(std::string sheetsID, std::string gid,
                                                   Callback onCompleted, Callback onError, bool offline,
                                                   std::string format = "csv");

    // The persistent data folder joined with "SpreadsheetsData".
    static std::filesystem::path CacheFolderPath();

    // The client the downloads go through (the pumped default one unless a test sets another).
    static Runtime::HttpClient& Client();
    static void SetClient(Runtime::HttpClient* client);
};

} // namespace Montaro::Models::GoogleSpreadsheets
