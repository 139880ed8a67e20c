#pragma once

#include "game/models/spreadsheets/Tables.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Montaro::Models::Application
{

// One thing wrong with the design sheets. Row is the sheet's row number as the spreadsheet shows
// it (header = 1), 0 when the problem is not tied to a row.
struct DesignProblem
{
    std::string Sheet;
    int Row = 0;
    std::string Column;
    std::string Message;
};

// Reads the ten sheets as the game does and checks the rules the database relies on: every sheet
// parses with no bad cell, items name existing products, every car has a skin group ranked 0, 1,
// 2 ..., palettes number their colours 0 ... n-1 with unique product IDs, skins' default colours
// are in their palettes, decal 0 and 1 and roof item 0 exist, avatar fonts and backgrounds sit at
// their IDs, parameter set 2 exists, and the release build of the database succeeds.
class DesignDataCheck
{
public:
    // Gives a sheet's text by gid, or none (with the reason in error) when it cannot be read.
    using SheetReader = std::function<std::optional<std::string>(std::string_view gid, std::string& error)>;

    // tables, when given, receives the parsed sheets.
    static std::vector<DesignProblem> Run(const SheetReader& readSheet,
                                          GoogleSpreadsheets::Tables* tables = nullptr);
    static std::string Format(const DesignProblem& problem);
};

} // namespace Montaro::Models::Application
