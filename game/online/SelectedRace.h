#pragma once

#include "game/models/application/Race.h"

#include <memory>

namespace Montaro::Models::Application
{
// The "SelectedRace" slot of the application registry: the race to drive next.
class SelectedRace
{
public:
    static constexpr const char* Key = "SelectedRace";

    // None when the application object does not exist yet or nothing was selected.
    static std::shared_ptr<Race> SelectedRaceData();
    // Races[raceId] of the game design database ("GDD"); an id it does not hold is a caller error
    // (std::out_of_range).
    static void Select(int raceId);
    static void Select(std::shared_ptr<Race> raceData);
    // A uniformly random race of the database.
    static void SelectRandom();
};
} // namespace Montaro::Models::Application
