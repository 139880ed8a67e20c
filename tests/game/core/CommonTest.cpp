/*
 * Checks small general-purpose types on their own, without an engine or a scene: an ordered set,
 * stored commands, event arguments, list range checks, version parsing and command-line parsing.
 * Each test builds its values locally and shares nothing with the others. Most of the weight lies
 * on boundaries and rejected input, such as duplicates, malformed versions and options without a
 * value.
 */
#include "game/core/architecture/Tuple.h"
#include "game/core/common/Command.h"
#include "game/core/common/CommandLine.h"
#include "game/core/common/EventArgs.h"
#include "game/core/common/ListExtensions.h"
#include "game/core/common/OrderedHashSet.h"
#include "game/core/common/Version.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Hollowpine::Core::Common;

TEST(OrderedHashSet, KeepsInsertionOrderAndRefusesDuplicatesBeyondTheIndexThreshold)
{
    OrderedHashSet<int> set;
    for (int i = 0; i < 150; ++i)
        set.Add(149 - i); // crosses the 100 items at which the index is built
    // The value 3 went in as the 147th item and 140 as the 10th, so duplicates are refused for
    // items added on both sides of the threshold.
    EXPECT_THROW(set.Add(3), std::invalid_argument);
    EXPECT_THROW(set.Add(140), std::invalid_argument);
    EXPECT_TRUE(set.Remove(140));
    EXPECT_FALSE(set.Contains(140));
    // Adding a removed value again puts it at the end: 140 moves from tenth place to last, behind
    // 0.
    set.Add(140);
    const std::vector<int> list = set.ToList();
    ASSERT_EQ(list.size(), 150u);
    EXPECT_EQ(list.front(), 149);
    EXPECT_EQ(list.back(), 140);
}

TEST(Command, ExecuteCallsTheActionWithTheStoredArguments)
{
    std::string seen;
    std::vector<std::unique_ptr<ICommand>> commands;
    commands.push_back(std::make_unique<Command<>>([&] { seen += "0;"; }));
    commands.push_back(std::make_unique<Command<int>>([&](int a) { seen += std::to_string(a) + ";"; }, 1));
    commands.push_back(std::make_unique<Command<int, std::string, char, double>>(
        [&](int a, std::string b, char c, double d)
        { seen += std::to_string(a) + b + c + std::to_string(int(d)); },
        4, "x", 'y', 2.0));
    for (auto& command : commands)
        command->Execute();
    commands[1]->Execute();
    // The four-argument command adds "4xy2" without a semicolon, so the repeated run of
    // commands[1] follows directly with "1;" and the text ends in "4xy21;".
    EXPECT_EQ(seen, "0;1;4xy21;");

    EventArgs<std::string, int> args("Garage", 2);
    EXPECT_EQ(args.First, "Garage");
    EXPECT_EQ(EventArgs<int>(5).Content, 5);
    Hollowpine::Core::Architecture::Tuple<int, std::string> tuple(1, "a");
    tuple.Item2 = "b";
    EXPECT_EQ(tuple.Item2, "b");

    std::vector<int> list{1, 2};
    EXPECT_TRUE(ListExtensions::IsInRange(&list, 1));
    EXPECT_FALSE(ListExtensions::IsInRange(&list, 2));
    EXPECT_FALSE(ListExtensions::IsInRange(&list, -1));
    // The element type is spelled out because it cannot be deduced from nullptr; a null list has
    // no valid index.
    EXPECT_FALSE(ListExtensions::IsInRange<int>(nullptr, 0));
}

TEST(Version, ParsesTwoToFourComponentsAndComparesAllFour)
{
    struct Case
    {
        const char* Text;
        const char* Canonical; // null: not a version
    };
    // A leading zero is dropped in the canonical text ("01" becomes "1"). Empty parts, signs,
    // spaces and letters are refused, as is 99999999999, which does not fit a 32-bit int.
    const Case cases[] = {{"1.2", "1.2"},    {"1.2.3", "1.2.3"},        {"01.2.3.4", "1.2.3.4"},
                          {"1", nullptr},    {"1.2.3.4.5", nullptr},    {"1..2", nullptr},
                          {"1.-2", nullptr}, {" 1.2", nullptr},         {"", nullptr},
                          {"a.b", nullptr},  {"1.99999999999", nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        std::optional<Version> parsed = Version::TryParse(c.Text);
        // Fatal on mismatch, so the comparison below never receives a null Canonical.
        ASSERT_EQ(parsed.has_value(), c.Canonical != nullptr);
        if (parsed)
        {
            EXPECT_EQ(parsed->ToString(), c.Canonical);
        }
    }
    // An absent third component is not the same as zero, so "1.2" and "1.2.0" differ.
    EXPECT_FALSE(*Version::TryParse("1.2") == *Version::TryParse("1.2.0"));
    EXPECT_TRUE(*Version::TryParse("1.2.0") == Version(1, 2, 0));
}

TEST(CommandLine, ReadsFlagsOptionsAndPositionals)
{
    CommandLine line;
    line.Flag("headless", "").Option("frames", "N", "").Option("url", "URL", "");
    const char* args[] = {"montaro",    "--headless", "--frames", "600", "montaro://x?testVariant=2",
                          "--url=a?b=c"};
    // The first argument is the program name and does not show up among the positionals. The value
    // of --url is split at the first '=', leaving "a?b=c" whole.
    ASSERT_TRUE(line.Parse(6, args));
    EXPECT_TRUE(line.Has("headless"));
    EXPECT_EQ(line.Value("frames"), "600");
    EXPECT_EQ(line.Value("url"), "a?b=c");
    EXPECT_EQ(line.Positionals(), std::vector<std::string>{"montaro://x?testVariant=2"});

    // A prefix of a declared option is not accepted as that option.
    const char* unknown[] = {"montaro", "--frame", "6"};
    EXPECT_FALSE(line.Parse(3, unknown));
    EXPECT_EQ(line.Error(), "unknown option --frame");
    const char* missing[] = {"montaro", "--frames"};
    EXPECT_FALSE(line.Parse(2, missing));
    // A flag takes no value, so the '=' form is an error.
    const char* flagValue[] = {"montaro", "--headless=1"};
    EXPECT_FALSE(line.Parse(2, flagValue));
}
