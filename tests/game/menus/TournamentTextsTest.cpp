/*
 * Tests the texts and the row layout of the tournament menus as plain functions, without an engine
 * or a window. The current time is passed in as a fixed value, so results do not depend on the
 * clock. Layout tests look at row contents by index, where -1 stands for an empty place. The last
 * two tests cover the log line for joining, which must not give away the code, and the track's
 * length and ground.
 */
#include "game/menus/TournamentTexts.h"
#include "game/menus/RaceDataTrackInfo.h"
#include "game/menus/TournamentListLayout.h"
#include "game/models/application/Tournament.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Montaro::Models::Application::Tournament;
using TournamentListLayout::RowKind;

TEST(TournamentTextsTest, StatusShowsTheTimeLeftInWholeHoursOrMinutes)
{
    const Runtime::DateTime now = Runtime::DateTime::FromUnixMilliseconds(1'800'000'000'000);
    struct Case
    {
        double fromSeconds, toSeconds;
        const char* text;
    };
    // Time left is cut, not rounded: 2 h 59 min gives "2 h" and 59 s gives "0 m". Hours are used
    // from exactly 3600 s on, minutes below that. Before From or after To the text is a word,
    // whatever the length.
    const Case cases[] = {
        {-(3 * 3600 + 20 * 60), 40 * 60, "40 m"},
        {-60, 2 * 3600 + 59 * 60, "2 h"},
        {-60, 3600, "1 h"},
        {-60, 59, "0 m"},
        {60, 3600, "Waiting"},
        {-7200, -60, "Expired"},
    };
    for (const Case& c : cases)
    {
        Tournament t;
        t.From = now.AddSeconds(c.fromSeconds);
        t.To = now.AddSeconds(c.toSeconds);
        EXPECT_EQ(TournamentTexts::Status(t, now), c.text) << c.toSeconds;
    }
}

TEST(TournamentTextsTest, TheRaceButtonCountsRacesOnlyWithALimit)
{
    EXPECT_EQ(TournamentTexts::RaceButton(2, 5), "race (2/5)");
    // A limit of 0 means no limit, so the three finished races are not mentioned.
    EXPECT_EQ(TournamentTexts::RaceButton(3, 0), "race");
}

TEST(TournamentListLayoutTest, TheFirstRowHoldsTheCreateButtonThenTheSpacerThenThePrivateRows)
{
    // Three public: row 1 the first and the create button, row 2 the second and third.
    auto rows = TournamentListLayout::Rows(3, 3);
    // Two public rows, the spacer and two private rows. The create button takes the second place
    // of row 1, which is why three public tournaments already need two rows.
    ASSERT_EQ(rows.size(), 2u + 1u + 2u);
    EXPECT_EQ(rows[0].First, 0);
    EXPECT_EQ(rows[0].Second, -1);
    EXPECT_TRUE(rows[0].CreateButton);
    EXPECT_EQ(rows[1].First, 1);
    EXPECT_EQ(rows[1].Second, 2);
    EXPECT_FALSE(rows[1].CreateButton);
    EXPECT_EQ(rows[2].Kind, RowKind::Spacer);
    EXPECT_EQ(rows[3].Kind, RowKind::Private);
    // Private rows count from 0 again: index 2 is the third private tournament, alone in its row,
    // and not an index into both lists together.
    EXPECT_EQ(rows[4].First, 2);
    EXPECT_EQ(rows[4].Second, -1);

    // None at all: one row with only the create button, then the spacer.
    rows = TournamentListLayout::Rows(0, 0);
    // The create button needs its row even without a tournament, so the list never shrinks to the
    // spacer alone.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].First, -1);
    EXPECT_TRUE(rows[0].CreateButton);
    EXPECT_EQ(rows[1].Kind, RowKind::Spacer);

    // Two public: the second goes alone on row 2.
    rows = TournamentListLayout::Rows(2, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].First, 1);
    EXPECT_EQ(rows[1].Second, -1);
}

TEST(TournamentListLayoutTest, WaitingComeFirstThenActiveThenExpiredInTheirOrder)
{
    const Runtime::DateTime now = Runtime::DateTime::FromUnixMilliseconds(1'800'000'000'000);
    const auto make = [now](const char* name, double from, double to)
    {
        auto t = std::make_shared<Tournament>();
        t->Name = name;
        t->From = now.AddSeconds(from);
        t->To = now.AddSeconds(to);
        return t;
    };
    // The input is out of order on purpose. The two waiting ones keep their order, so "waiting"
    // stays ahead of "waiting2" although "active" stood between them.
    std::vector<std::shared_ptr<Tournament>> list{make("expired", -7200, -60), make("waiting", 60, 7200),
                                                  make("active", -60, 7200), make("waiting2", 120, 7200)};
    TournamentListLayout::OrderByStatus(list, now);
    std::vector<std::string> names;
    for (const auto& t : list)
        names.push_back(t->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"waiting", "waiting2", "active", "expired"}));
}

TEST(TournamentTextsTest, TheJoinLineNamesTheTournamentButNeverItsCode)
{
    Tournament t;
    t.Id = 9;
    t.Name = "Cup";
    t.RaceCount = 5;
    t.TrackId = 3;
    // The code is in two fields, on its own and inside the link, so leaving out just one of them
    // would still reveal it.
    t.Pwd = "SECRET42";
    t.DeepLink = "montaro://tournament?tournamentPwd=SECRET42";
    t.From = Runtime::DateTime::FromUnixMilliseconds(1'800'000'000'000);
    t.To = t.From.AddSeconds(3600);
    const std::string line = TournamentTexts::JoinLogLine(t);
    // The owner is empty because none was set, and the times are written in UTC with an hour
    // between them.
    EXPECT_EQ(line, "Join tournament id=9 name=\"Cup\" from=2027-01-15T08:00:00Z to=2027-01-15T09:00:00Z "
                    "raceCount=5 owner=\"\" track=3");
    EXPECT_EQ(line.find("SECRET42"), std::string::npos);
}

TEST(RaceDataTextsTest, LengthInWholeMetresAndEveryGroundFlagNamed)
{
    // Lengths are rounded to the nearest metre, so 941.6 becomes 942, and negative ones are raised
    // to 0.
    EXPECT_EQ(RaceDataTexts::Length(941.6f), "942 m");
    EXPECT_EQ(RaceDataTexts::Length(0.0f), "0 m");
    EXPECT_EQ(RaceDataTexts::Length(-5.0f), "0 m");
    EXPECT_EQ(RaceDataTexts::Material(GroundMaterial::None), "");
    EXPECT_EQ(RaceDataTexts::Material(GroundMaterial::Asphalt), "Asphalt ");
    // Flags can be combined. Each name brings its own trailing space, which is why no flag at all
    // gives an empty text.
    EXPECT_EQ(RaceDataTexts::Material(GroundMaterial::Dirt | GroundMaterial::Snow), "Dirt Snow ");
}
