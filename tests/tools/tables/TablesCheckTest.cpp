/*
 * Checks the design data sheets in two ways: by calling DesignDataCheck directly and by running
 * montaro-tools as a program. The fixture copies the built-in sheets into a temporary folder,
 * where a test can damage one and look for the expected message, while the source folder is only
 * read. Further tests build the game database from the sheets to see that it holds enough content,
 * and compare the program's exit codes and output.
 */
#include "game/models/application/DesignDataCheck.h"
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Files.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace Montaro::Models::Application;
namespace Rows = Montaro::Models::GoogleSpreadsheets;

namespace
{
std::filesystem::path BuiltInSheets()
{
    return TestSupport::SourceDir() / "content" / "SpreadsheetsData";
}

// Binary mode keeps the line breaks as they are in the file. A file that cannot be opened gives an
// empty string, on which the search in Edit then fails.
std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the next read. Old content is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

DesignDataCheck::SheetReader DirReader(const std::filesystem::path& dir)
{
    // The folder is captured by value, so the reader stays usable after the caller's path is gone.
    // A sheet's file name is its gid, with no extension.
    return [dir](std::string_view gid, std::string& error) -> std::optional<std::string>
    {
        auto text = Runtime::Files::ReadAllText(dir / std::string(gid));
        if (!text)
        {
            error = text.Error();
            return std::nullopt;
        }
        return text.Value();
    };
}

// montaro-tools run as a program: exit code and standard output.
std::pair<int, std::string> RunTool(const std::string& args)
{
    // Error output is dropped, so that the text compared by the tests is standard output alone.
    std::string command = (TestSupport::BuildDir() / "montaro-tools").string() + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer;
    size_t n;
    // Reads until the program closes its output, and only then calls pclose. Closing earlier could
    // cut off a program that is still writing.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    int status = pclose(pipe);
    // The status from pclose holds an exit code only if the program ended normally. A program
    // killed by a signal gives -1, the same as one that could not be started.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class TablesCheck : public ::testing::Test
{
protected:
    // copy_file throws when the target already exists, so a test that calls this again has to
    // remove the copies first.
    void SetUp() override
    {
        for (const auto& sheet : Rows::Tables::Sheets())
            std::filesystem::copy_file(BuiltInSheets() / std::string(sheet.Gid),
                                       Dir() / std::string(sheet.Gid));
    }
    const std::filesystem::path& Dir() const { return _dir.Path(); }
    // Replaces only the first match. Text that is not found is a failure, so a change to the
    // built-in sheets cannot quietly turn a damaged-sheet case into a test of an undamaged one.
    void Edit(std::string_view gid, const std::string& from, const std::string& to)
    {
        auto file = Dir() / std::string(gid);
        std::string text = ReadText(file);
        auto pos = text.find(from);
        ASSERT_NE(pos, std::string::npos) << from;
        text.replace(pos, from.size(), to);
        WriteText(file, text);
    }
    std::vector<std::string> Problems() const
    {
        Runtime::ScopedLogCapture quiet; // bad cells are logged too
        std::vector<std::string> lines;
        for (const auto& p : DesignDataCheck::Run(DirReader(Dir())))
            lines.push_back(DesignDataCheck::Format(p));
        return lines;
    }

private:
    TestSupport::TempDir _dir;
};

bool AnyContains(const std::vector<std::string>& lines, std::string_view fragment)
{
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST_F(TablesCheck, BuiltInSheetsPassAndMeetTheGameNeeds)
{
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    Rows::Tables tables(true, "doc");
    // This second run also fills the tables. It has to be free of problems before the database is
    // built from them.
    ASSERT_TRUE(DesignDataCheck::Run(DirReader(Dir()), &tables).empty());
    auto db = GameDesignDatabaseFactory::Create(tables, true);
    EXPECT_GE(db->Cars.Count(), 4u);
    for (int id : {1, 2, 3, 4})
        ASSERT_TRUE(db->Cars.Contains(id)) << id;
    for (const auto& [id, car] : db->Cars)
    {
        EXPECT_GE(car.Skins.size(), 3u) << car.Name;
        EXPECT_LE(car.Skins.size(), 4u) << car.Name;
    }
    EXPECT_GE(db->Colors->GetPalette(Colors::PaletteType::Body)->Count(), 12u);
    EXPECT_GE(db->Colors->GetPalette(Colors::PaletteType::Thruster)->Count(), 6u);
    EXPECT_GE(db->Colors->GetPalette(Colors::PaletteType::Font)->Count(), 8u);
    EXPECT_GE(db->Races.Count(), 6u);
    // A set, so races that share a map and variant count once. The loop further down asks for all
    // six pairs of three scenes and two variants.
    std::set<std::pair<std::string, int>> layouts;
    for (const auto& [id, race] : db->Races)
    {
        layouts.insert({race.Map, race.TrackVariant});
        EXPECT_GE(race.Laps, 1);
        EXPECT_LE(race.Laps, 5);
    }
    for (const char* scene : {"Track_Harbour", "Track_Canyon", "Track_Ridge"})
        for (int variant : {0, 1})
            EXPECT_TRUE(layouts.contains({scene, variant})) << scene << " " << variant;
    EXPECT_GE(db->CarDecals.Count(), 6u); // none, number and four pictures
    EXPECT_GE(db->CarRoofItems.Count(), 5u);
    EXPECT_GE(db->AvatarFonts.Count(), 4u);
    EXPECT_GE(db->AvatarBackgrounds.Count(), 8u);
    EXPECT_LT(db->Products.Count(), tables.Products->Count()); // some products are unreleased

    const CarParams& p = db->CarParams.At(2);
    EXPECT_GE(p.MaxSpeed, 160.0f);
    EXPECT_LE(p.MaxSpeed, 200.0f);
    // This product is what one boost uses up. The capacity must be enough for three boosts but not
    // for four, give or take 0.05 per boost: if a boost costs 1, the capacity has to lie between
    // 2.85 and 3.95.
    const float boost = p.NitroConsumption * p.NitroDuration;
    EXPECT_GT(p.NitroCapacity, 3 * boost - 3 * 0.05f);
    EXPECT_LT(p.NitroCapacity, 4 * boost - 0.05f);
}

TEST_F(TablesCheck, BrokenSheetsAreReportedWithSheetRowAndReason)
{
    struct Case
    {
        std::string_view Gid;
        std::string From, To;
        std::string Expected;
    };
    // Most search texts start with a line break, which ties the match to the first column:
    // "\n2,401," cannot match inside a row that starts with 12. Reported rows count the header as
    // row 1, so race 2 is in row 3. A parameter set that is missing altogether has no row to name,
    // so that message gives only the sheet and the column.
    const Case cases[] = {
        {Rows::Tables::RacesGid, "\n2,401,", "\n1,401,",
         "Races, row 3: the sheet fails: an item with the same key has already been added (ID 1)"},
        {Rows::Tables::CarSkinsGid, "\n2,,0,204,", "\n1,,0,204,", "CarSkins, row 7: the sheet fails"},
        {Rows::Tables::ColorsGid, "\n3,303,", "\n14,303,",
         "Colors, row 6, column ID: Body palette: colour ID 3 is missing"},
        {Rows::Tables::CarSkinsGid, "\n1,,2,202,", "\n1,,5,202,", "CarSkins, row 4, column Rank"},
        {Rows::Tables::CarParamsGid, "\n2,14,", "\n3,14,",
         "CarParams, column ID: the player car's parameter set 2"},
        {Rows::Tables::CarParamsGid, "\n2,14,", "\n2,fast,", "CarParams, row 3, column Acceleration"},
        {Rows::Tables::CarsGid, "2,Vandal", "7,Vandal", "Cars, row 3, column ID: car 7 has no skin group"},
        {Rows::Tables::ColorsGid, "#D7263D", "#NOTHEX", "Colors, row 3, column ColorCode"},
    };
    for (const Case& c : cases)
    {
        // Every case starts from undamaged sheets, otherwise the edits of earlier cases would add
        // their own problems. The old copies must go first because SetUp does not overwrite.
        for (const auto& sheet : Rows::Tables::Sheets())
            std::filesystem::remove(Dir() / std::string(sheet.Gid));
        SetUp(); // fresh copies
        Edit(c.Gid, c.From, c.To);
        auto problems = Problems();
        // One edit may cause several problems, so the expected one can stand anywhere in the list.
        EXPECT_TRUE(AnyContains(problems, c.Expected))
            << c.Expected << "\n got: " << (problems.empty() ? "(nothing)" : problems[0]);
    }
}

TEST_F(TablesCheck, SheetsThatReadAsEmptyTablesAreReported)
{
    const std::string races = ReadText(Dir() / std::string(Rows::Tables::RacesGid));
    // The header line without its line break, used below as a sheet that has columns but no rows.
    const std::string header = races.substr(0, races.find('\n'));
    const struct
    {
        std::string_view Gid;
        std::string Text;
        std::string Expected;
    } cases[] = {
        {Rows::Tables::RacesGid, std::string("\x8f\x13\xfe,\x01zz\n\x7f,q,,\n", 12),
         "Races, row 1: the header names none of the sheet's columns"},
        {Rows::Tables::RacesGid, "", "Races, row 1: the header names none"},
        {Rows::Tables::RacesGid, header, "Races: the sheet has no rows"},
        {Rows::Tables::CarSkinsGid, "Nothing,Here,At\n1,2,3", "CarSkins, row 1: the header names none"},
    };
    for (const auto& c : cases)
    {
        WriteText(Dir() / std::string(c.Gid), c.Text);
        auto problems = Problems();
        EXPECT_TRUE(AnyContains(problems, c.Expected))
            << c.Expected << "\n got: " << (problems.empty() ? "(nothing)" : problems[0]);
        // Puts the damaged sheet back before the next case, so that each run has only one bad
        // sheet.
        std::filesystem::copy_file(BuiltInSheets() / std::string(c.Gid), Dir() / std::string(c.Gid),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(TablesCheck, ProgramExitCodesAndOutput)
{
    // The copies are still undamaged here. This run has to come before the Edit below.
    auto [okCode, okOut] = RunTool("tables check " + Dir().string());
    EXPECT_EQ(okCode, 0) << okOut;
    auto [builtInCode, builtInOut] = RunTool("tables check");
    EXPECT_EQ(builtInCode, 0) << builtInOut;

    // Turns decal 3 into a second decal 2. The duplicate key must make both check and dump exit
    // with 1.
    Edit(Rows::Tables::CarDecalsGid, "\n3,503,3", "\n2,503,3");
    auto [badCode, badOut] = RunTool("tables check " + Dir().string());
    EXPECT_EQ(badCode, 1);
    EXPECT_NE(badOut.find("CarDecals, row 5: the sheet fails"), std::string::npos) << badOut;
    auto [dumpCode, dumpOut] = RunTool("tables dump " + Dir().string());
    EXPECT_EQ(dumpCode, 1);

    // Without a folder the tool uses the built-in sheets, which the edit above did not touch.
    auto [jsonCode, json] = RunTool("tables dump");
    EXPECT_EQ(jsonCode, 0);
    // rfind with position 0 looks only at the start of the text, so this tests for a prefix.
    EXPECT_EQ(json.rfind("{\n  \"Products\": {", 0), 0u) << json.substr(0, 80);
    EXPECT_NE(json.find("\"TrackVariant\": 1"), std::string::npos);
    EXPECT_EQ(json.find("\"Harbour Marathon\""), std::string::npos); // unreleased race filtered
    // No command of this name is registered in the group, which counts as a usage error.
    EXPECT_EQ(RunTool("tables nothing").first, 2);
}
