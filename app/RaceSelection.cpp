/*
 * Turns a race choice into the registry entries that the race scene starts from. The text of
 * --race becomes an ID, either parsed or drawn from the built-in table, and Select looks that ID
 * up, then gathers the race, the profile and the car. The checks that can fail come before the
 * first write, so a refused selection leaves the registry as it was. Whether a typed ID exists is
 * found out in Select, not while parsing.
 */
#include "app/RaceSelection.h"

#include "game/core/common/MontaroApp.h"
#include "game/models/application/BuiltInDatabase.h"
#include "game/models/application/CarData.h"
#include "game/models/application/GarageData.h"
#include "game/models/application/SelectedCar.h"
#include "game/models/application/UserProfile.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/race/RaceDataCatalogue.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/ParseWhole.h"
#include "runtime/platform/Paths.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
using namespace Montaro::Models;

Runtime::Result<std::shared_ptr<Application::GameDesignDatabase>> BuiltInDatabase()
{
    return Application::LoadBuiltInDatabase();
}

template <class T> void Put(MontaroApp& app, const std::string& key, std::shared_ptr<T> value)
{
    // The old value is detached first, so that a second selection in the same process replaces
    // what the first one left under the key.
    app.Detach(key);
    app.Attach(key, std::move(value));
}

} // namespace

Runtime::Result<int> RaceSelection::RandomRaceId()
{
    auto database = BuiltInDatabase();
    if (!database)
        return Runtime::Result<int>::Fail(database.Error());
    const auto race = RaceDataCatalogue(database.Value()->Races).GetRandomRace();
    if (!race)
        return Runtime::Result<int>::Fail("the race table has no released race");
    return Runtime::Result<int>::Ok(race->ID);
}

std::optional<int> RaceSelection::ParseRaceId(const std::string& text)
{
    if (text == "random")
    {
        Runtime::Result<int> id = RandomRaceId();
        if (!id)
            return std::nullopt;
        return id.Value();
    }
    // Text that is not wholly a number gives nothing, and a number is passed on without a look at
    // the race table.
    return Runtime::ParseWhole<int>(text);
}

std::optional<int> RaceSelection::FromOption(const std::string& text)
{
    const std::optional<int> id = ParseRaceId(text);
    if (!id)
        std::fprintf(stderr, "montaro: --race needs a race ID, or random\n");
    else if (text == "random")
        std::printf("montaro: race %d, picked at random\n", *id);
    return id;
}

Runtime::Result<void> RaceSelection::Select(const RaceOptions& options)
{
    auto database = BuiltInDatabase();
    if (!database)
        return Runtime::Result<void>::Fail(database.Error());
    const Application::Race* record = database.Value()->Races.Find(options.RaceId);
    if (!record)
        return Runtime::Result<void>::Fail("no race " + std::to_string(options.RaceId) +
                                           " among the released races of the race table");
    // Works on a copy, so that a lap count from the options does not change the record in the
    // database, which is itself put in the registry below. With Laps at 5 the copy runs 5 laps;
    // with 0 it keeps the count of the table.
    auto race = std::make_shared<Application::Race>(*record);
    if (options.Laps > 0)
        race->Laps = options.Laps;

    // What the start-up loader and the menus leave in the registry before a race.
    MontaroApp* app = MontaroApp::Instance();
    if (!app) // a previous run's application object has gone with its engine
        app = &Runtime::CreateGameObject("MontaroApp").AddComponent<MontaroApp>();
    // A stand-by identity for racing offline; RaceOnline::SignIn later overwrites the fields of
    // this same object.
    auto profile = std::make_shared<Application::UserProfile>();
    profile->SetUsername("Offline");
    // The garage's selected car, as the menu leaves it; a first start has the default garage.
    std::shared_ptr<Application::GarageData> garage = Application::GarageData::Load();
    if (!garage)
        garage = Application::GarageData::CreateDefault(*database.Value());
    std::shared_ptr<Application::CarData> car = garage->GetSelectedCar();
    // A garage without a selected car still gives the race a car object, a default-constructed
    // one.
    if (!car)
        car = std::make_shared<Application::CarData>();
    Put(*app, "GDD", database.Value());
    Put(*app, "UserProfile", profile);
    Application::SelectedCar::Select(car);
    Application::SelectedRace::Select(race);
    Application::SelectedTournament::SelectGlobal();

    return Runtime::Result<void>::Ok();
}
