/*
 * Checks that joining strings with commas, using a slash as the escape, and splitting them again
 * gives back the same non-empty strings, and pins the edge cases of Split.
 */
#include "game/core/data/DelimitedString.h"

#include <gtest/gtest.h>

using Hollowpine::Core::Data::DelimitedString;
using Strings = std::vector<std::string>;

TEST(DelimitedString, JoinEscapesSlashThenComma)
{
    // The slash is escaped first: with the comma first, a,b would become a/,b and then a//,b,
    // which splits into a/ and b.
    EXPECT_EQ(DelimitedString::Join({"a,b", "c/d"}), "a/,b,c//d");
    EXPECT_EQ(DelimitedString::Join({}), "");
}

TEST(DelimitedString, SplitCases)
{
    struct Case
    {
        const char* Source;
        Strings Expected;
    };
    const Case cases[] = {
        {"a/,b,c//d", {"a,b", "c/d"}},
        {"a,b,", {"a", "b", ""}},
        {"", {}},
        {",", {"", ""}},
        {"a/", {}}, // a lone final escape loses the last piece
        {"x,a/", {"x"}},
        {"a//", {"a/"}},
        {"a/,", {"a,"}}, // the skipped character is the last one
        {"plain", {"plain"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelimitedString::Split(c.Source), c.Expected) << c.Source;
}

// A list of one empty string is not covered: it joins to an empty text, which splits into no
// pieces.
TEST(DelimitedString, RoundTripOfNonEmptyStrings)
{
    for (const Strings& list :
         {Strings{"a,b", "c/d"}, Strings{"//", ",,"}, Strings{"/,/", "x"}, Strings{"end/"}})
        EXPECT_EQ(DelimitedString::Split(DelimitedString::Join(list)), list);
}

TEST(DelimitedString, UnEscape)
{
    EXPECT_EQ(DelimitedString::UnEscapeString("a/,b//c"), "a,b/c");
}
