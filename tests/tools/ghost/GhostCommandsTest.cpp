/*
 * Drives the ghost decode and encode commands of the built montaro-tools program through files in
 * a temporary folder. The sample record is packed by the game's own format code, decoded to JSON
 * by the tool, encoded again and decoded a second time, so the tool is checked against the library
 * as well as against itself. Damaged records and bad JSON then have to fail with exit code 1, one
 * line of error text and no output file.
 */
#include "game/ghosts/format/BinaryWriter.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/ghosts/format/ZipUtil.h"
#include "runtime/platform/Files.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sys/wait.h>

namespace
{
using ToolRun = TestSupport::ProgramRun;

class GhostCommandsTest : public ::testing::Test
{
protected:
    ToolRun Tools(const std::string& args)
    {
        return TestSupport::RunBuiltProgram("montaro-tools", args, Dir.Path());
    }

    // Returns the path as text so that a call can stand inside the command line being built. A
    // failed write is reported with EXPECT_TRUE, because gtest's ASSERT macros work only in
    // functions that return void.
    std::string Write(const std::string& name, std::span<const uint8_t> bytes)
    {
        const auto path = Dir.Path() / name;
        EXPECT_TRUE(Runtime::Files::WriteAtomic(path, bytes));
        return path.string();
    }
    std::string Write(const std::string& name, std::string_view text)
    {
        return Write(name, Runtime::AsBytes(text));
    }

    TestSupport::TempDir Dir;
};

// The eight values from CarSkinID to CarRoofDecorationPositionsVariantID run from 1 to 8, so
// fields read in the wrong order change the output. The negative RacerId tests the sign, and the
// quotes in the name test the JSON escaping.
GhostRecordFileData Sample()
{
    GhostRecordFileData data;
    data.RacerId = -7;
    data.RacerName = "Ann \"the\" Driver";
    data.RacerNumberData = 0x0702030405000000ull;
    data.CarId = 3;
    data.CarSkinID = 1;
    data.CarColorPrimaryId = 2;
    data.CarColorSecondaryId = 3;
    data.CarColorTertiaryId = 4;
    data.CarDecalID = 5;
    data.CarDecalPositionsVariantID = 6;
    data.CarRoofDecorationID = 7;
    data.CarRoofDecorationPositionsVariantID = 8;
    data.RaceTime = 65.4321f;
    data.Frames = {
        {0.0f, {0, 0, 0}, {0, 90, 0}}, {1.0f, {10, 20, 30}, {180, 0, 359}}, {2.0f, {5, 5, 30}, {1, 2, 3}}};
    return data;
}
} // namespace

TEST_F(GhostCommandsTest, DecodePrintsEveryFieldAndTheFrames)
{
    const ToolRun run =
        Tools("ghost decode " + Write("g.bin", GhostRecordFileData::GetFormatedData(Sample())));
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["version"], 6);
    EXPECT_EQ(json["RacerId"], -7);
    EXPECT_EQ(json["RacerName"], "Ann \"the\" Driver");
    EXPECT_EQ(json["RacerNumberData"], 0x0702030405000000ull);
    EXPECT_EQ(json["CarRoofDecorationPositionsVariantID"], 8);
    // An exact match on purpose: 65.4321f widened to double is not 65.4321, so the tool has to
    // print the short decimal form of the float.
    EXPECT_EQ(json["RaceTime"], 65.4321);
    ASSERT_EQ(json["Frames"].size(), 3u);
    EXPECT_EQ(json["Frames"][1]["Time"], 1.0);
    EXPECT_EQ(json["Frames"][1]["Position"], nlohmann::json::parse("[10, 20, 30]"));
    EXPECT_EQ(json["Frames"][2]["Time"], 2.0);
    // Angles are stored in coarse steps. The expected value is 127 steps of 360/255 degrees: 127 *
    // 360 / 255 = 179.294, where the sample had 180.
    EXPECT_NEAR(json["Frames"][1]["RotationEuler"][0].get<double>(), 179.294, 1e-3);
}

TEST_F(GhostCommandsTest, EncodeWritesTheTransportFormThatDecodeReadsBack)
{
    const ToolRun decoded =
        Tools("ghost decode " + Write("g.bin", GhostRecordFileData::GetFormatedData(Sample())));
    ASSERT_EQ(decoded.Exit, 0);
    const std::string out = (Dir.Path() / "again.bin").string();
    const ToolRun encoded = Tools("ghost encode " + Write("g.json", decoded.Out) + " " + out);
    ASSERT_EQ(encoded.Exit, 0) << encoded.Err;
    const auto bytes = Runtime::Files::ReadAll(out).Value();
    // The signature can be compared only after unpacking, since the transport form is compressed
    // as a whole.
    const auto raw = ZipUtil::DecompressBytes(bytes);
    EXPECT_EQ((std::vector<uint8_t>(raw.begin(), raw.begin() + 5)),
              (std::vector<uint8_t>{0x04, 0x47, 0x68, 0x52, 0x36}));
    // Fields, times and positions survive a second trip exactly; an angle can move down by one step,
    // since the stored angle is rounded to a whole degree before it is quantised again.
    const ToolRun again = Tools("ghost decode " + out);
    auto first = nlohmann::json::parse(decoded.Out);
    auto second = nlohmann::json::parse(again.Out);
    for (size_t i = 0; i < first["Frames"].size(); ++i)
        for (size_t axis = 0; axis < 3; ++axis)
        {
            // The limit of 1.5 degrees is just above one step of 360/255, about 1.41, so a shift
            // by two steps fails.
            EXPECT_NEAR(first["Frames"][i]["RotationEuler"][axis].get<double>(),
                        second["Frames"][i]["RotationEuler"][axis].get<double>(), 1.5);
            // Checked angles are set to 0 on both sides, so that the comparison of the whole
            // documents below can be exact for everything else.
            first["Frames"][i]["RotationEuler"][axis] = 0;
            second["Frames"][i]["RotationEuler"][axis] = 0;
        }
    EXPECT_EQ(first, second);
}

TEST_F(GhostCommandsTest, BadInputFailsWithOneClearLine)
{
    // The wrong signature and the cut record are compressed after they are damaged. They unpack
    // without error and so reach the record parser, which has to find the fault itself.
    std::vector<uint8_t> wrongSignature;
    GhostFormat::BinaryWriter(wrongSignature).WriteString("NOPE");
    auto truncated = GhostRecordFileData::WriteUncompressed(Sample());
    truncated.resize(truncated.size() - 5);
    auto corrupt = GhostRecordFileData::GetFormatedData(Sample());
    // Here the damage is done to the packed bytes, so the unpacking has to fail instead.
    corrupt[corrupt.size() / 2] ^= 0xFF;

    struct Case
    {
        std::string Args;
        std::string Fragment;
    };
    // The encode cases name the field at fault, down to the index of the frame. 4294967296 is
    // 2^32, one more than 32 bits can hold, and must be refused instead of wrapping to 0. That
    // case has an empty Frames list as well, which b.json shows to be an error, so CarId has to be
    // reported first.
    const std::vector<Case> cases = {
        {"ghost decode " + Write("sig.bin", ZipUtil::CompressBytes(wrongSignature)), "Invalid input format"},
        {"ghost decode " + Write("cut.bin", ZipUtil::CompressBytes(truncated)), "Truncated ghost record"},
        {"ghost decode " + Write("bad.bin", corrupt), "GZIP"},
        {"ghost decode " + Write("text.bin", std::string_view("hello")), "GZIP"},
        {"ghost decode " + (Dir.Path() / "missing.bin").string(), "missing.bin"},
        {"ghost encode " + Write("a.json", std::string_view("{not json")) + " " + (Dir.Path() / "o").string(),
         "Invalid input format"},
        {"ghost encode " + Write("b.json", std::string_view(R"({"Frames":[]})")) + " " +
             (Dir.Path() / "o").string(),
         "Invalid input format: Frames"},
        {"ghost encode " + Write("c.json", std::string_view(R"({"Frames":[{"Time":0,"Position":[1,2]}]})")) +
             " " + (Dir.Path() / "o").string(),
         "Invalid input format: Frames[0].Position"},
        {"ghost encode " + Write("d.json", std::string_view(R"({"CarId":4294967296,"Frames":[]})")) + " " +
             (Dir.Path() / "o").string(),
         "Invalid input format: CarId"},
    };
    for (const Case& c : cases)
    {
        const ToolRun run = Tools(c.Args);
        EXPECT_EQ(run.Exit, 1) << c.Args;
        EXPECT_NE(run.Err.find(c.Fragment), std::string::npos) << c.Args << " -> " << run.Err;
        // Exactly one line break means one complete line of error text, with no log lines around
        // it.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_TRUE(run.Out.empty());
    }
    // The encode cases all name this same output path, so one check after the loop covers every
    // one of them.
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "o"));
}
