#include "app/LaunchOptions.h"
#include "game/core/common/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
Runtime::Result<LaunchOptions> Launch(std::vector<const char*> args)
{
    args.insert(args.begin(), "montaro");
    Hollowpine::Core::Common::CommandLine commandLine;
    LaunchOptions::Declare(commandLine);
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
    for (const char* bad : {"-1", "1.5", "ten", "", "12 "})
    {
        const Runtime::Result<LaunchOptions> read = Launch({"--frames", bad});
        ASSERT_FALSE(read) << '"' << bad << '"';
        EXPECT_EQ(read.Error(), "--frames needs a non-negative whole number");
    }
    EXPECT_EQ(Launch({"--frames", "0"})->MaxFrames, 0);
}
