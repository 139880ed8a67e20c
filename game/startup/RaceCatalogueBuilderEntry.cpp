/*
 * Registers a race catalogue built from the "GDD" entry of the application registry, selects a
 * random race and reports completion a frame later.
 */
#include "game/startup/RaceCatalogueBuilderEntry.h"

#include "game/core/common/MontaroApp.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/online/SelectedRace.h"
#include "game/race/RaceDataCatalogue.h"

using Montaro::Models::Application::GameDesignDatabase;

void RaceCatalogueBuilderEntry::Initialize()
{
    MontaroApp* app = MontaroApp::Instance();
    std::shared_ptr<GameDesignDatabase> gdd = app ? app->Get<GameDesignDatabase>("GDD") : nullptr;
    if (!gdd)
    {
        InitializeFailed("RaceCatalogueBuilderEntry: no \"GDD\" in the application registry");
        // A missing application and a missing entry both end here: nothing is registered, no race
        // is selected and Build does not start.
        return;
    }
    Container().Set(std::make_shared<RaceDataCatalogue>(gdd->Races));
    Montaro::Models::Application::SelectedRace::SelectRandom();
    StartRoutine(Build());
}

Runtime::Routine RaceCatalogueBuilderEntry::Build()
{
    co_await Runtime::NextFrame();
    Initialized();
}
