/*
 * Reads each listed sheet from the game's resources into one set of tables, then builds the
 * database from them. The first failure ends the load and comes back as a failed result, so no
 * partly filled database is returned.
 */
#include "game/models/application/BuiltInDatabase.h"

#include "game/models/application/GameDesignDatabaseFactory.h"
#include "game/models/spreadsheets/Tables.h"
#include "runtime/platform/Paths.h"

#include <exception>
#include <string>

namespace Montaro::Models::Application
{

Runtime::Result<std::shared_ptr<GameDesignDatabase>> LoadBuiltInDatabase()
{
    using Result = Runtime::Result<std::shared_ptr<GameDesignDatabase>>;
    GoogleSpreadsheets::Tables tables(true);
    for (const auto& sheet : GoogleSpreadsheets::Tables::Sheets())
    {
        Runtime::Result<std::string> text =
            Runtime::Paths::ReadResourceText("SpreadsheetsData/" + std::string(sheet.Gid));
        if (!text)
            return Result::Fail("design table " + std::string(sheet.Name) + ": " + text.Error());
        // Parse errors arrive as exceptions; catching them here lets the message name the sheet at
        // fault.
        try
        {
            tables.Parse(sheet.Gid, text.Value());
        }
        catch (const std::exception& error)
        {
            return Result::Fail("design table " + std::string(sheet.Name) + ": " + error.what());
        }
    }
    // Runs only once all sheets have parsed, so an error here belongs to no single sheet.
    try
    {
        return Result::Ok(GameDesignDatabaseFactory::Create(tables, true));
    }
    catch (const std::exception& error)
    {
        return Result::Fail(std::string("design data: ") + error.what());
    }
}

} // namespace Montaro::Models::Application
