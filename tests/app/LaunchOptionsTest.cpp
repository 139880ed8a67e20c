/*
 * Checks how the program's command line is turned into start options. The tests pass argument
 * lists through one helper that declares, parses and reads them, then look at the values or at the
 * error text. Parsing itself must succeed even for bad values, since the refusals tested here come
 * from the reading step after it.
 */
#include "app/LaunchOptions.h"
#include "app/WindowedRaceRunner.h"
#include "game/core/common/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stands in for the program's start: "montaro" goes in front because the first entry of argv is
// the program's name and not an option. The list is taken by value, so the caller's copy keeps its
// contents.
Runtime::Result<LaunchOptions> Launch(std::vector<const char*> args)
{
    args.insert(args.begin(), "montaro");
    Hollowpine::Core::Common::CommandLine commandLine;
    LaunchOptions::Declare(commandLine);
    // The window options are declared as well, so that --width and the like parse and it is left
    // to Read to refuse them together with --headless.
    WindowedRaceRunner::Declare(commandLine);
    EXPECT_TRUE(commandLine.Parse(static_cast<int>(args.size()), args.data())) << commandLine.Error();
    return LaunchOptions::Read(commandLine);
}
} // namespace

TEST(LaunchOptions, ReadsTheStartOfTheGameAndTheDeepLinkFromEitherPlace)
{
    const Runtime::Result<LaunchOptions> none = Launch({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Headless);
    EXPECT_EQ(none->MaxFrames, 0);
    EXPECT_FALSE(none->DataDir);
    EXPECT_EQ(none->LaunchURL, "");

    const Runtime::Result<LaunchOptions> all =
        Launch({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "montaro://race/3"});
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->Headless);
    EXPECT_EQ(all->MaxFrames, 120);
    EXPECT_EQ(all->DataDir, "/tmp/d");
    EXPECT_EQ(all->LaunchURL, "montaro://race/3");

    const Runtime::Result<LaunchOptions> both = Launch({"--url", "montaro://a", "montaro://b"});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->LaunchURL, "montaro://a") << "--url wins over the positional argument";
}

TEST(LaunchOptions, FramesMustBeANonNegativeWholeNumber)
{
    // Each text is wrong in its own way: a sign, a fraction, letters, nothing at all, and a
    // trailing blank.
    for (const char* bad : {"-1", "1.5", "ten", "", "12 "})
    {
        const Runtime::Result<LaunchOptions> read = Launch({"--frames", bad});
        ASSERT_FALSE(read) << '"' << bad << '"';
        EXPECT_EQ(read.Error(), "--frames needs a non-negative whole number");
    }
    // Zero is accepted and reads the same as leaving the option out.
    EXPECT_EQ(Launch({"--frames", "0"})->MaxFrames, 0);
}

TEST(LaunchOptions, QualityIsALevelAndWindowOptionsAreRefusedHeadless)
{
    EXPECT_EQ(Launch({"--headless", "--quality", "2"})->Quality, 2);
    // Level 0 is a real choice, different from no option at all, which leaves Quality empty.
    EXPECT_EQ(Launch({"--quality", "0"})->Quality, 0);
    EXPECT_FALSE(Launch({})->Quality);
    // 4 is the first value past the top level and -1 the first below the bottom.
    for (const char* bad : {"99", "-1", "4", "high", ""})
    {
        const Runtime::Result<LaunchOptions> read = Launch({"--headless", "--quality", bad});
        ASSERT_FALSE(read) << bad;
        EXPECT_EQ(read.Error(), "--quality needs a level from 0 to 3");
    }
    // Each list begins with the option's name, from which the expected error text is built;
    // --stats stands alone because it takes no value.
    const std::vector<std::vector<const char*>> windowed = {
        {"--width", "800"}, {"--height", "600"}, {"--screenshot", "a.png"}, {"--at", "2"}, {"--stats"}};
    for (std::vector<const char*> args : windowed)
    {
        // Copied before the insert below, after which args[0] is "--headless".
        const std::string option = args[0];
        EXPECT_TRUE(Launch(args)) << option << " is fine for a window";
        // The same arguments have just passed without it, so the combination is what gets refused.
        args.insert(args.begin(), "--headless");
        const Runtime::Result<LaunchOptions> read = Launch(args);
        ASSERT_FALSE(read) << option;
        EXPECT_EQ(read.Error(), option + " is for a race in a window, not with --headless");
    }
}

TEST(LaunchOptions, ReplayTakesRecordFilesAsASearchPathAndNoSceneBeside)
{
    const Runtime::Result<LaunchOptions> replay = Launch({"--replay", "a.ghost:/runs/b.ghost"});
    ASSERT_TRUE(replay);
    ASSERT_TRUE(replay->ReplayFile);
    // The value is one text split at colons, and the order of the files is kept.
    EXPECT_EQ(LaunchOptions::ReplayPaths(*replay->ReplayFile),
              (std::vector<std::string>{"a.ghost", "/runs/b.ghost"}));
    // Empty parts are no files.
    EXPECT_EQ(LaunchOptions::ReplayPaths("::a.ghost::"), std::vector<std::string>{"a.ghost"});
    // An empty text gives an empty list, not a list with one empty name.
    EXPECT_TRUE(LaunchOptions::ReplayPaths("").empty());

    const Runtime::Result<LaunchOptions> both = Launch({"--replay", "a.ghost", "--scene", "Menu"});
    ASSERT_FALSE(both);
    EXPECT_NE(both.Error().find("--replay"), std::string::npos) << both.Error();
}
