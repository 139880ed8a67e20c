/*
 * Runs two static functions over tables of cases: stepping one digit of a two-digit number, and
 * cleaning a typed name. Neither call needs an engine, a scene or a server. A failing row does not
 * stop its loop, and its inputs are streamed into the message so that the row can be told from the
 * others.
 */
#include "game/menus/AvatarCustomizationWindowPresenter.h"
#include "game/menus/UserProfileName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(AvatarRulesTest, ADigitWrapsWithoutCarryingIntoTheOther)
{
    struct Case
    {
        // Digit 0 is the units and 1 the tens. Delta may be a whole turn: 7 with the units moved
        // by 10 is 7 again.
        int Number, Digit, Delta, Expected;
    };
    const Case cases[] = {
        {9, 0, 1, 0},   // 09, units +1: 00, the tens stay
        {90, 1, 1, 0},  // 90, tens +1: 00
        {5, 1, -1, 95}, // 05, tens -1: 95
        {0, 0, -1, 9},  {42, 0, -1, 41}, {42, 1, 1, 52}, {99, 0, 1, 90}, {7, 0, 10, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AvatarCustomizationWindowPresenter::ChangeDigit(c.Number, c.Digit, c.Delta), c.Expected)
            << c.Number << " digit " << c.Digit << " by " << c.Delta;
}

TEST(AvatarRulesTest, NamesFollowTheServersRules)
{
    const std::string e = "\xC3\xA9"; // é, two bytes, one character
    // 24 characters in 48 bytes, so a limit counted in bytes would refuse it.
    std::string twentyFourAccents;
    for (int i = 0; i < 24; ++i)
        twentyFourAccents += e;
    struct Case
    {
        std::string Typed;
        // Empty when the name is refused, otherwise the cleaned text.
        std::optional<std::string> Stored;
    };
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Speedy Ann  ", "Speedy Ann"},
        {std::string(24, 'a'), std::string(24, 'a')},
        {std::string(25, 'a'), std::nullopt},
        // Characters are counted, not bytes.
        {twentyFourAccents, twentyFourAccents},
        {twentyFourAccents + e, std::nullopt},
        // Spaces trimmed at the ends do not count.
        {"  " + std::string(24, 'b') + "  ", std::string(24, 'b')},
        {"", std::nullopt},
        {"    ", std::nullopt},
        {"A\tB\n", "AB"},
        {"\xE2\x80\xAE"
         "evil",
         "evil"}, // a right-to-left override is dropped
        {"\x01\x02", std::nullopt},
        {"bad\xC3", std::nullopt},      // cut short
        {"\xC0\xAF", std::nullopt},     // overlong
        {"\xED\xA0\x80", std::nullopt}, // a surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserProfileName::Clean(c.Typed), c.Stored) << '"' << c.Typed << '"';
}
