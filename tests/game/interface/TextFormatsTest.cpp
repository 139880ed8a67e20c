/*
 * Pins down the exact texts of the race interface: times, lap titles, multipliers, nitro runout,
 * speed and the restart caption. Formatters that write into a buffer are checked through a real
 * text widget, since the buffer passes its content on to the text it was made with. The others
 * return a string and need no engine. Most cases sit at a boundary, where rounding, cutting or a
 * limit changes the result.
 */
#include "game/interface/DrivingPointsView.h"
#include "game/interface/NitroView.h"
#include "game/interface/RaceLapTitleView.h"
#include "game/interface/SpeedMeterPresenter.h"
#include "game/interface/TimeFormatter.h"
#include "game/interface/windows/LeaderboardWindowView.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A text widget to format into; the formats are read back from it.
class TextFormatsTest : public ::testing::Test
{
protected:
    // The members depend on each other in this order: the engine, then a text object created under
    // it, then the buffer that points at the text. Reordering them would use one before it exists.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::UI::Text& text = Runtime::CreateGameObject("Text").AddComponent<Runtime::UI::Text>();
    TextBuffer buffer{&text};
};
} // namespace

TEST(TimeFormatter, MinutesAreTakenBeforeRounding)
{
    // Whole minutes are split off first and the rest is shown to the millisecond: 75.5 s is 1
    // minute and 15.500. Minutes are not carried into hours, so 3600 s reads 60:00.000.
    const struct
    {
        float Seconds;
        const char* Text;
    } cases[] = {
        {0.0f, "0.000"},      {9.25f, "9.250"},       {75.5f, "1:15.500"},
        {59.9999f, "60.000"}, // a fraction of a millisecond under a minute has no whole minute
        {60.0f, "1:00.000"},  {3600.0f, "60:00.000"}, {61.005f, "1:01.005"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeFormatter::GetFormattedTime(c.Seconds), c.Text) << c.Seconds;
}

TEST_F(TextFormatsTest, LapTitles)
{
    // The title depends on the coming lap against the lap count: below it the lap is numbered,
    // equal to it is the final lap, and above it the race is finished. A one-lap race therefore
    // goes straight to FINISH at lap 2.
    const struct
    {
        int Next;
        int LapCount;
        const char* Text;
    } cases[] = {
        {2, 3, "LAP 2"}, {3, 3, "FINAL LAP"}, {4, 3, "FINISH"}, {2, 2, "FINAL LAP"}, {2, 1, "FINISH"}};
    for (const auto& c : cases)
    {
        RaceLapTitleView::TitleFor(c.Next, c.LapCount, buffer);
        EXPECT_EQ(text.GetText(), c.Text) << c.Next << " of " << c.LapCount;
    }
}

TEST_F(TextFormatsTest, MultiplierAndRunoutTexts)
{
    const struct
    {
        float Value;
        const char* Text;
    } points[] = {{1.5f, "1.5"}, {2.0f, "2.0"}, {0.5f, ".5"}, {10.25f, "10.2"}};
    // Values below one lose their leading zero. 10.25 is exact in binary, so its text 10.2 shows
    // that the half is not rounded up.
    for (const auto& c : points)
    {
        DrivingPointsView::FormatMultiplier(c.Value, buffer);
        EXPECT_EQ(text.GetText(), c.Text) << c.Value;
    }
    // The runout is written as seconds, a colon and two digits of hundredths, so 1.48 s reads 1:48
    // and not one minute 48.
    NitroView::FormatRunout(1.48f, buffer);
    EXPECT_EQ(text.GetText(), "1:48");
    NitroView::FormatRunout(12.0f, buffer);
    EXPECT_EQ(text.GetText(), "12:00");
}

TEST_F(TextFormatsTest, GaugeShowsTheMultiplierWithTwoDecimalsAndTheSpeedInKilometresPerHour)
{
    Runtime::GameObject& go = Runtime::CreateGameObject("Nitro");
    NitroView& nitro = go.AddComponent<NitroView>();
    nitro.SetWidgets(nullptr, &text, nullptr);
    nitro.SetMultiplier(1.0f);
    EXPECT_EQ(text.GetText(), "1.00x");
    nitro.SetMultiplier(2.5f);
    EXPECT_EQ(text.GetText(), "2.50x");

    // Both views write to the same text widget, so each value has to be read before the next one
    // is set.
    SpeedMeterView& speed = go.AddComponent<SpeedMeterView>();
    speed.SetWidgets(&text);
    // 39.99 m/s is 143.96 km/h, cut toward zero.
    speed.SetSpeed(SpeedMeterPresenter::ToKilometresPerHour(39.99f));
    EXPECT_EQ(text.GetText(), "143 km/h");
    speed.SetSpeed(SpeedMeterPresenter::ToKilometresPerHour(-0.5f));
    EXPECT_EQ(text.GetText(), "-1 km/h"); // -1.8 km/h rolling back
}

TEST(RestartCaption, CountsFinishedRacesAgainstTheTournamentLimit)
{
    // The lock starts when the finished races reach the limit: 3 of 3 is locked, while 1 of 3 is
    // still open.
    EXPECT_EQ(LeaderboardWindowView::RestartCaption("RESTART", 3, 3), "RESTART (3/3)");
    EXPECT_FALSE(LeaderboardWindowView::RestartAllowed(3, 3));
    EXPECT_EQ(LeaderboardWindowView::RestartCaption("RESTART", 1, 3), "RESTART (1/3)");
    EXPECT_TRUE(LeaderboardWindowView::RestartAllowed(1, 3));
    // The global tournament has no limit: the base caption, unlocked.
    EXPECT_EQ(LeaderboardWindowView::RestartCaption("RESTART", 7, 0), "RESTART");
    EXPECT_TRUE(LeaderboardWindowView::RestartAllowed(7, 0));
}
