/*
 * Checks the running race's driver list and events without an engine or scene. Drivers are added
 * under their profile IDs, times are set by ID, and the sorted list is read back as IDs. Events
 * reach their subscribers during the call that raises them.
 */
#include "game/race/Race.h"
#include "game/models/application/UserProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
// Builds the least a race entry needs here: a profile with an ID, and no car data.
std::shared_ptr<DriverData> Driver(uint64_t id)
{
    auto driver = std::make_shared<DriverData>();
    driver->User = std::make_shared<Montaro::Models::Application::UserProfile>();
    driver->User->Id = id;
    return driver;
}

std::vector<uint64_t> SortedIds(const Race& race)
{
    std::vector<uint64_t> ids;
    for (const auto& entry : race.GetDriverDataSortedByTime())
        ids.push_back(entry->Driver->User->Id);
    return ids;
}
} // namespace

TEST(RaceTest, SecondDriverWithTheSameIdIsRefusedAndTheFirstKept)
{
    Race race;
    auto first = Driver(7);
    EXPECT_TRUE(race.AddDriver(first, true));
    // A different object with the same ID is refused, so the ID and not the pointer identifies a
    // driver.
    EXPECT_FALSE(race.AddDriver(Driver(7), false));
    EXPECT_EQ(race.DriverCount(), 1u);
    ASSERT_TRUE(race.Player());
    EXPECT_EQ(race.Player()->Driver, first);
    EXPECT_EQ(race.Player()->Time, 0.0f);
}

TEST(RaceTest, SortingPutsTheUnfinishedPlayerFirstAndKeepsTiesInInsertionOrder)
{
    Race race;
    race.AddDriver(Driver(1), true);
    race.AddDriver(Driver(2), false);
    race.AddDriver(Driver(3), false);
    race.AddDriver(Driver(4), false);
    race.SetDriverTime(2, 61.5f);
    race.SetDriverTime(3, 58.25f);
    race.SetDriverTime(4, 58.25f);
    // The player's time is still 0, which sorts before 58.25. Drivers 3 and 4 tie and keep the
    // order in which they were added.
    EXPECT_EQ(SortedIds(race), (std::vector<uint64_t>{1, 3, 4, 2}));
    // With 60.0 the player moves behind the two at 58.25 and stays ahead of 61.5.
    race.SetDriverTime(1, 60.0f);
    EXPECT_EQ(SortedIds(race), (std::vector<uint64_t>{3, 4, 1, 2}));
}

TEST(RaceTest, PlayerStaysNoneWithoutAPlayerAndUnknownIdsAreAnError)
{
    Race race;
    race.AddDriver(Driver(5), false);
    race.AddDriver(Driver(6), false);
    EXPECT_FALSE(race.Player());
    EXPECT_THROW(race.SetDriverTime(9, 1.0f), std::out_of_range);
}

TEST(RaceTest, EventsAreRaisedInSubscriptionOrderWithTheirValues)
{
    Race race;
    std::vector<std::string> seen;
    race.OnCountdown.Subscribe([&](int n) { seen.push_back("a" + std::to_string(n)); });
    race.OnCountdown.Subscribe([&](int n) { seen.push_back("b" + std::to_string(n)); });
    race.OnStarted.Subscribe([&] { seen.push_back("start"); });
    race.OnFinished.Subscribe([&] { seen.push_back("finish"); });
    // Both subscribers get 3 before either gets 1.
    race.Coundown(3);
    race.Coundown(1);
    race.Start();
    race.Finish();
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b3", "a1", "b1", "start", "finish"}));
}
