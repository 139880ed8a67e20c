#include "content/scenes/MenuRegistry.h"

#include "game/core/common/MontaroApp.h"
#include "game/models/application/BuiltInDatabase.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"

using namespace Montaro::Models::Application;

void EnsureMenuRegistry(Runtime::Scene& scene)
{
    // Made in the scene being built: one made in the scene it replaces would go with that scene.
    // It keeps itself across later loads.
    MontaroApp* app = MontaroApp::IsCreated()
                          ? MontaroApp::Instance()
                          : &scene.CreateGameObject("MontaroApp").AddComponent<MontaroApp>();
    if (!app->Get<GameDesignDatabase>("GDD"))
    {
        auto database = LoadBuiltInDatabase();
        if (!database)
        {
            Runtime::Log::Error("menu: " + database.Error());
            return;
        }
        app->Attach("GDD", database.Value());
    }
    if (!app->Get<UserProfile>("UserProfile"))
    {
        auto profile = std::make_shared<UserProfile>();
        profile->SetUsername("Player");
        app->Attach("UserProfile", profile);
    }
}
