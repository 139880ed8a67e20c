/*
 * Exercises the current race and tournament selections, which are read and set through static
 * calls but need a live application object. Tests that need one call StartApp first: it starts a
 * headless engine, adds the app component to a scene and attaches a small race database. Without
 * it reads give null, and selecting the global tournament has no effect.
 */
#include "game/core/common/MontaroApp.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace Montaro::Models::Application;

namespace
{
class SelectionTest : public ::testing::Test
{
protected:
    void StartApp()
    {
        Engine = std::make_unique<Runtime::Engine>(Runtime::EngineOptions{.headless = true});
        auto& scene = Runtime::SceneManager::CreateScene("Boot");
        App = &scene.CreateGameObject("App").AddComponent<MontaroApp>();
        auto gdd = std::make_shared<GameDesignDatabase>();
        // Ids 4, 9 and 2 are unsorted and have gaps, so an id used as a list index would not find
        // its race.
        for (int id : {4, 9, 2})
        {
            Race race;
            race.ID = id;
            race.Name = "Race " + std::to_string(id);
            gdd->Races.Add(id, race);
        }
        App->Attach("GDD", gdd);
    }

    std::unique_ptr<Runtime::Engine> Engine;
    // Non-owning, and null until StartApp has run.
    MontaroApp* App = nullptr;
};
} // namespace

TEST_F(SelectionTest, NothingIsSelectedBeforeTheApplicationObjectExists)
{
    EXPECT_EQ(SelectedRace::SelectedRaceData(), nullptr);
    EXPECT_EQ(SelectedTournament::SelectedTournamentData(), nullptr);
    SelectedTournament::SelectGlobal(); // no registry: nothing to hold it, nothing breaks
    EXPECT_EQ(SelectedTournament::SelectedTournamentData(), nullptr);
}

TEST_F(SelectionTest, SelectReplacesTheSlot)
{
    StartApp();
    SelectedRace::Select(9);
    EXPECT_EQ(SelectedRace::SelectedRaceData()->Name, "Race 9");
    auto own = std::make_shared<Race>();
    own->ID = 77;
    // A race passed as an object is kept as that same object and needs no database entry: id 77 is
    // not in the list.
    SelectedRace::Select(own);
    EXPECT_EQ(SelectedRace::SelectedRaceData(), own);
    // An id missing from the database throws; it does not clear the selection quietly.
    EXPECT_THROW(SelectedRace::Select(5), std::out_of_range);

    auto tournament = std::make_shared<Tournament>();
    tournament->Id = 12;
    SelectedTournament::Select(tournament);
    EXPECT_EQ(SelectedTournament::SelectedTournamentData(), tournament);
    SelectedTournament::SelectGlobal();
    const auto global = SelectedTournament::SelectedTournamentData();
    ASSERT_TRUE(global);
    EXPECT_NE(global, tournament);
    EXPECT_EQ(global->Id, 1u);
    EXPECT_EQ(global->Name, "GLOBAL");
    EXPECT_TRUE(global->IsGlobal());
    EXPECT_EQ(global->RaceCount, 0u);
    EXPECT_FALSE(global->Owner);
}

TEST_F(SelectionTest, SelectRandomPicksEveryRaceOfTheDatabase)
{
    StartApp();
    std::set<int> seen;
    // If the three races are equally likely, 200 draws miss one of them with a chance below 1e-34.
    for (int i = 0; i < 200; ++i)
    {
        SelectedRace::SelectRandom();
        seen.insert(SelectedRace::SelectedRaceData()->ID);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 4, 9}));
}
