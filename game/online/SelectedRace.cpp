/*
 * Puts the chosen race into a slot of the application registry and reads it back. Choosing by id
 * or at random goes through the design database and ends in the pointer overload of Select, which
 * swaps the slot's content.
 */
#include "game/online/SelectedRace.h"

#include "game/core/common/MontaroApp.h"
#include "game/models/application/GameDesignDatabase.h"
#include "runtime/math/Random.h"

#include <stdexcept>

namespace Montaro::Models::Application
{
namespace
{
MontaroApp* App()
{
    return MontaroApp::IsCreated() ? MontaroApp::Instance() : nullptr;
}

std::shared_ptr<GameDesignDatabase> Database()
{
    MontaroApp* app = App();
    auto gdd = app ? app->Get<GameDesignDatabase>("GDD") : nullptr;
    if (!gdd)
        throw std::logic_error("SelectedRace needs the game design database under \"GDD\"");
    return gdd;
}
} // namespace

std::shared_ptr<Race> SelectedRace::SelectedRaceData()
{
    MontaroApp* app = App();
    return app ? app->Get<Race>(Key) : nullptr;
}

// An unknown id throws before the slot is touched, so the earlier selection stays. Unlike the
// pointer overload, this one also throws when there is no application object.
void SelectedRace::Select(int raceId)
{
    const auto gdd = Database();
    const Race* race = gdd->Races.Find(raceId);
    if (race == nullptr)
        throw std::out_of_range("No race " + std::to_string(raceId) + " in the game design database");
    // The slot gets its own Race object, not a pointer into the database.
    Select(std::make_shared<Race>(*race));
}

void SelectedRace::Select(std::shared_ptr<Race> raceData)
{
    // Without the application object (tools, some tests) there is no registry to hold it.
    MontaroApp* app = App();
    if (app == nullptr)
        return;
    app->Detach(Key);
    app->Attach(Key, std::move(raceData));
}

void SelectedRace::SelectRandom()
{
    const auto keys = Database()->Races.Keys();
    // An empty database leaves the slot as it was.
    if (keys.empty())
        return;
    Select(keys[static_cast<size_t>(Runtime::Random::Global().Range(0, static_cast<int>(keys.size())))]);
}
} // namespace Montaro::Models::Application
