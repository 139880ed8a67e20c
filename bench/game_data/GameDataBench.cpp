/*
 * Times parsing all built-in sheets, first alone and then followed by building the design
 * database, so the gap between the two results is roughly the cost of the build. Both fetch the
 * sheet texts before their timed loop, which keeps file reading out of the figures.
 */
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "runtime/platform/Paths.h"

#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>

namespace Rows = Montaro::Models::GoogleSpreadsheets;
using Montaro::Models::Application::GameDesignDatabaseFactory;

namespace
{
// The built-in sheets, read once from the content folder beside the program.
const std::map<std::string_view, std::string>& SheetTexts()
{
    static const std::map<std::string_view, std::string> texts = []
    {
        // The keys are views, so the storage behind each Gid must outlive this map.
        std::map<std::string_view, std::string> t;
        for (const auto& sheet : Rows::Tables::Sheets())
        {
            auto text = Runtime::Paths::ReadResourceText("SpreadsheetsData/" + std::string(sheet.Gid));
            // A missing sheet stops the run, since timing fewer sheets would give a misleadingly
            // low figure.
            if (!text)
                throw std::runtime_error("built-in sheet missing: " + text.Error());
            t.emplace(sheet.Gid, text.Value());
        }
        return t;
    }();
    return texts;
}

void ParseAllSheets(benchmark::State& state)
{
    const auto& texts = SheetTexts();
    for (auto _ : state)
    {
        // New tables on each pass give every iteration the same starting state; their construction
        // is part of the measured time.
        Rows::Tables tables(true, "doc");
        for (const auto& [gid, text] : texts)
            tables.Parse(gid, text);
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(ParseAllSheets)->Unit(benchmark::kMicrosecond);

void ParseAndBuildDatabase(benchmark::State& state)
{
    const auto& texts = SheetTexts();
    for (auto _ : state)
    {
        Rows::Tables tables(true, "doc");
        for (const auto& [gid, text] : texts)
            tables.Parse(gid, text);
        auto db = GameDesignDatabaseFactory::Create(tables, true);
        benchmark::DoNotOptimize(db);
    }
}
BENCHMARK(ParseAndBuildDatabase)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
