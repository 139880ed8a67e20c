/*
 * Answers race lookups from a map copied at construction, so later changes to the source map do
 * not show here. Results are handed out as copies, which callers may alter freely.
 */
#include "game/race/RaceDataCatalogue.h"

#include "runtime/math/Random.h"

RaceDataCatalogue::RaceDataCatalogue(const Montaro::Models::Application::ModelMap<RaceRecord>& races)
    : _races(races)
{
}

std::vector<RaceDataCatalogue::RaceRecord> RaceDataCatalogue::GetAllRaces() const
{
    std::vector<RaceRecord> races;
    races.reserve(_races.Count());
    for (const auto& [id, race] : _races)
        races.push_back(race);
    return races;
}

std::optional<RaceDataCatalogue::RaceRecord> RaceDataCatalogue::GetRandomRace() const
{
    return GetRandomRace(Runtime::Random::Global());
}

std::optional<RaceDataCatalogue::RaceRecord> RaceDataCatalogue::GetRandomRace(Runtime::Random& random) const
{
    // Copying into a vector gives the races positions from 0 up, whatever their ids: ids 4, 9 and
    // 20 become 0, 1 and 2. An empty list leaves no valid position to draw, hence the early
    // return.
    std::vector<RaceRecord> races = GetAllRaces();
    if (races.empty())
        return std::nullopt;
    return races[static_cast<size_t>(random.Range(0, static_cast<int>(races.size())))];
}

bool RaceDataCatalogue::TryGet(int id, RaceRecord& race) const
{
    // When the id is unknown, the caller's race is left untouched.
    if (const RaceRecord* found = _races.Find(id))
    {
        race = *found;
        return true;
    }
    return false;
}
