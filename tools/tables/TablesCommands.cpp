/*
 * Adds two commands over the design sheets: `tables check` lists the problems found, and `tables
 * dump` builds the database and prints it as JSON. Both get their text through the reader chosen
 * by ReaderFor, so neither knows whether it comes from the built-in copies or a directory. They
 * return 2 for wrong usage, 1 for a failure or any problem found, and 0 on success.
 */
#include "game/models/application/DesignDataCheck.h"
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Paths.h"
#include "tools/ToolRegistry.h"
#include "tools/tables/DatabaseJson.h"

#include <ostream>

namespace
{

using namespace Montaro::Models::Application;
namespace Rows = Montaro::Models::GoogleSpreadsheets;

// Sheets are read as the game reads its built-in copies: one file per sheet named by its gid.
DesignDataCheck::SheetReader ReaderFor(std::span<const std::string> args)
{
    // Both readers report failure the same way: they fill `error` and return nullopt.
    if (args.empty())
        return [](std::string_view gid, std::string& error) -> std::optional<std::string>
        {
            auto text = Runtime::Paths::ReadResourceText("SpreadsheetsData/" + std::string(gid));
            if (!text)
            {
                error = text.Error();
                return std::nullopt;
            }
            return std::move(text).Value();
        };
    std::filesystem::path dir = args[0];
    // The directory is captured by value because the reader outlives this function; a reference
    // would dangle.
    return [dir](std::string_view gid, std::string& error) -> std::optional<std::string>
    {
        auto text = Runtime::Files::ReadAllText(dir / std::string(gid));
        if (!text)
        {
            error = text.Error();
            return std::nullopt;
        }
        return std::move(text).Value();
    };
}

int Check(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    if (args.size() > 1)
    {
        err << "usage: montaro-tools tables check [DIR]\n";
        return 2;
    }
    auto problems = DesignDataCheck::Run(ReaderFor(args));
    // Problems go to the normal output and their count to the error stream, so the output holds
    // one entry per problem.
    for (const auto& p : problems)
        out << DesignDataCheck::Format(p) << "\n";
    if (!problems.empty())
    {
        err << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
        return 1;
    }
    out << "tables: all " << Rows::Tables::Sheets().size() << " sheets pass\n";
    return 0;
}

int Dump(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    if (args.size() > 1)
    {
        err << "usage: montaro-tools tables dump [DIR]\n";
        return 2;
    }
    auto reader = ReaderFor(args);
    Rows::Tables tables(true, "-");
    // All sheets have to be parsed before the database is created; the first that cannot be read
    // or parsed ends the command, named in the message.
    for (const auto& sheet : Rows::Tables::Sheets())
    {
        std::string error;
        auto text = reader(sheet.Gid, error);
        if (!text)
        {
            err << sheet.Name << ": cannot read sheet " << sheet.Gid << ": " << error << "\n";
            return 1;
        }
        try
        {
            tables.Parse(sheet.Gid, *text);
        }
        catch (const std::exception& e)
        {
            err << sheet.Name << ": the sheet fails: " << e.what() << "\n";
            return 1;
        }
    }
    try
    {
        auto db = GameDesignDatabaseFactory::Create(tables, true);
        // The JSON text is complete before anything is printed, so an exception while building or
        // converting leaves the output empty.
        out << Tools::DatabaseToJson(*db).dump(2) << "\n";
    }
    catch (const std::exception& e)
    {
        err << "the database does not build: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

Tools::ToolRegistrar
    checkCommand({"tables", "check", "[DIR]",
                  "read the ten design sheets (built-in copies, or the files in DIR named by "
                  "gid) and check them; one line per problem, non-zero exit on any",
                  &Check});
Tools::ToolRegistrar dumpCommand({"tables", "dump", "[DIR]",
                                  "print the release game design database built from the sheets as JSON",
                                  &Dump});

} // namespace
