#pragma once

#include <string>

namespace Montaro::Models::GoogleSpreadsheets
{

// Where the design sheets are exported from. Settings of the build, overridable from the command
// line ("--spreadsheets-endpoint=URL", "--spreadsheets-document=ID") or the environment
// (MONTARO_SPREADSHEETS_ENDPOINT, MONTARO_SPREADSHEETS_DOCUMENT).
struct SpreadsheetSettings
{
    std::string ExportEndpoint; // base address ending in "/", e.g. "https://host/"
    std::string DocumentID;     // the document that holds all sheets

    static constexpr const char* SpreadsheetsUrl = "spreadsheets/d/{0}/export?format={2}&id={0}&gid={1}";
    static constexpr const char* CsvFormat = "csv";

    static SpreadsheetSettings& Current();
    // Reads the two options from the arguments (unknown arguments are left alone).
    static void ApplyArguments(int argc, const char* const* argv);
    // The export URL of one sheet, from the template.
    std::string SheetUrl(const std::string& sheetID, const std::string& gid, const std::string& format) const;
};

} // namespace Montaro::Models::GoogleSpreadsheets
