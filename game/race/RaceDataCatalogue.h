#pragma once

#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/Race.h"

#include <optional>
#include <vector>

namespace Runtime
{
class Random;
}

// The playable races, by race id: its own copy of the database's race map.
class RaceDataCatalogue
{
public:
    using RaceRecord = Montaro::Models::Application::Race;

    explicit RaceDataCatalogue(const Montaro::Models::Application::ModelMap<RaceRecord>& races);

    std::vector<RaceRecord> GetAllRaces() const;
    // A uniformly chosen race; none when the catalogue is empty. Draws from the global random source
    // unless given one.
    std::optional<RaceRecord> GetRandomRace() const;
    std::optional<RaceRecord> GetRandomRace(Runtime::Random& random) const;
    bool TryGet(int id, RaceRecord& race) const;

private:
    Montaro::Models::Application::ModelMap<RaceRecord> _races;
};
