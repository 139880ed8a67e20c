// The drive script plays the widget gallery through the real program, as a person would, headless and
// in a window under a private Xvfb.
#include "tests/runtime/render/XvfbDisplay.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

// Gives each test a scratch folder of its own for the script, the text dump and the program's
// data, so no saved state carries over from one test to the next.
class GalleryDrive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scratch =
            fs::temp_directory_path() / ("montaro-drive-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an interrupted run may already
        // have this name.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    fs::path Write(const std::string& name, const std::string& text)
    {
        const fs::path path = scratch / name;
        // The stream is a temporary that closes at the end of this statement, so the whole script
        // is on disk before the program opens it.
        std::ofstream(path) << text;
        return path;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    TestSupport::ProgramRun Drive(const fs::path& script, const std::string& extra = "--headless")
    {
        // With an empty `extra` the --headless flag is gone and the same script runs in a window.
        return TestSupport::RunBuiltProgram("montaro",
                                            extra + " --scene UiGallery --drive " + script.string() +
                                                " --data-dir " + (scratch / "data").string(),
                                            scratch);
    }

    // Every behaviour of the gallery, checked by what the screen shows afterwards.
    std::string WholeGallery(const fs::path& texts)
    {
        // Names work bare or quoted, so the three taps on Press add up to "Pressed 3". The typed
        // name is UTF-8 with two-byte letters, and one Backspace must remove the last letter
        // whole, both bytes of it. The d is written \x64 because a plain d after \xB3 would be
        // read as another hex digit of that escape. The dialog is closed once by Escape and once
        // by its button, and the dump comes last so that it shows the final state.
        return "# the gallery, as a person uses it\n"
               "until \"Widget gallery\"\n"
               "tap Press\ntap Press\ntap \"Press\"\n"
               "until \"Pressed 3\" 5\n"
               "tap Sound\nexpect \"Sound: off\"\n"
               "tap Name\n"
               "type \"Zo\xC3\xAB \xC5\x81\xC3\xB3\x64\xC5\xBA "
               "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2\"\n"
               "key Backspace\n"
               "expect \"Hello, Zo\xC3\xAB \xC5\x81\xC3\xB3\x64\xC5\xBA "
               "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\"\n"
               "tap TabB\nexpect \"Content B\"\n"
               "tap TabA\nexpect \"Content A\"\n"
               "expect \"Row 1\"\n"
               "scroll Rows -500\nuntil \"Row 467\" 3\n"
               "tap Quality\ntap High\nexpect \"Quality: High\"\n"
               "tap OpenWindow\nuntil Dialog 3\n"
               "key Escape\nwait 0.5\n"
               "tap OpenWindow\nuntil Close 3\ntap Close\nwait 0.5\n"
               "texts " +
               texts.string() + "\nquit\n";
    }

    fs::path scratch;
};

// Looks for lines of the form name, tab, text in the dump. The greeting is matched up to its line
// end, so a letter left over after the Backspace would fail it. Content A must be there because
// the script went to tab B and then back.
void ExpectGalleryEnd(const std::string& texts)
{
    for (const char* line : {"PressCount\tPressed 3", "SoundState\tSound: off", "ContentA\tContent A",
                             "QualityValue\tQuality: High", "RowLabel\tRow 467"})
        EXPECT_NE(texts.find(line), std::string::npos) << line << "\n" << texts;
    EXPECT_NE(texts.find("Greeting\tHello, Zo\xC3\xAB \xC5\x81\xC3\xB3\x64\xC5\xBA "
                         "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\n"),
              std::string::npos)
        << texts;
    EXPECT_EQ(texts.find("Content B"), std::string::npos) << "the other tab's page is hidden";
    EXPECT_EQ(texts.find("DialogText"), std::string::npos) << "the dialog was closed";
}

} // namespace

// Exit code 0 already means that the script's own expectations held; the dump then confirms the
// end state independently of them.
TEST_F(GalleryDrive, HeadlessScriptUsesEveryWidgetThroughTheInputPath)
{
    const fs::path texts = scratch / "texts.txt";
    const TestSupport::ProgramRun run = Drive(Write("gallery.drive", WholeGallery(texts)));
    ASSERT_EQ(run.Exit, 0) << run.Err;
    ExpectGalleryEnd(Read(texts));
}

TEST_F(GalleryDrive, AFailingCommandStopsTheRunWithItsLine)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"until \"Widget gallery\"\ntap Press\ntap Nowhere\nquit\n",
         "drive: line 3: tap: no visible control \"Nowhere\""},
        {"wait 0.1\nexpect \"Pressed 9\"\n", "drive: line 2: expect: \"Pressed 9\" is not visible"},
        {"until Dialog 0.5\n", "drive: line 1: until: \"Dialog\" not seen within 0.5 s"},
        {"shot picture.png\n", "drive: line 1: shot: needs a window (the game runs headless)"},
    };
    for (const auto& [script, line] : cases)
    {
        const TestSupport::ProgramRun run = Drive(Write("failing.drive", script));
        EXPECT_EQ(run.Exit, 1) << script;
        // The added line break makes sure the message ends there, with nothing more after the
        // cause.
        EXPECT_NE(run.Err.find(line + "\n"), std::string::npos) << script << "\n" << run.Err;
    }
    // A script that does not parse never starts the game.
    const TestSupport::ProgramRun bad = Drive(Write("bad.drive", "tap\n"));
    // Exit code 2 sets a script that can't be parsed apart from one that fails while running,
    // which gives 1.
    EXPECT_EQ(bad.Exit, 2);
    EXPECT_NE(bad.Err.find("drive: line 1: tap takes 1 argument"), std::string::npos) << bad.Err;
}

TEST_F(GalleryDrive, WindowedScriptDrivesTheRealWindowAndTakesPictures)
{
    std::string reason;
    // Without a display the test is skipped rather than failed, as the headless test still covers
    // the script.
    if (!MontaroTest::XvfbDisplay::Ensure(reason))
        GTEST_SKIP() << reason;
    // The window's and the sound device's libraries are loaded and unloaded by dlopen and leave a few
    // process-long allocations under frames no longer named; the headless run of the same script
    // checks the game's own memory.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        ::setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
    const fs::path texts = scratch / "texts.txt";
    const fs::path picture = scratch / "gallery.png";
    std::string script = WholeGallery(texts);
    // The shot goes in just before the `texts` command, so the picture shows the same final state
    // as the dump and is taken before the program quits.
    script.insert(script.find("texts "), "shot " + picture.string() + "\n");
    const TestSupport::ProgramRun run = Drive(Write("gallery.drive", script), "");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    ExpectGalleryEnd(Read(texts));
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_GT(fs::file_size(picture), 10000u) << "a whole screen of widgets";
}
