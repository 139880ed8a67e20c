/*
 * Looks up the shared database in the application registry, puts it in the container and reports
 * completion a frame later; without the application or the database it reports failure and
 * registers nothing.
 */
#include "game/startup/GameDesignDatabaseBuilderEntry.h"

#include "game/core/common/MontaroApp.h"
#include "game/models/application/GameDesignDatabase.h"

using Montaro::Models::Application::GameDesignDatabase;

void GameDesignDatabaseBuilderEntry::Initialize()
{
    MontaroApp* app = MontaroApp::Instance();
    std::shared_ptr<GameDesignDatabase> gdd = app ? app->Get<GameDesignDatabase>("GDD") : nullptr;
    if (!gdd)
    {
        InitializeFailed("GameDesignDatabaseBuilderEntry: no \"GDD\" in the application registry");
        return;
    }
    Container().Set(gdd);
    StartRoutine(Build());
}

Runtime::Routine GameDesignDatabaseBuilderEntry::Build()
{
    co_await Runtime::NextFrame();
    Initialized();
}
