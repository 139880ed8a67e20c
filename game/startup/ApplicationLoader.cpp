/*
 * Runs the start-up as a chain of routines, each finished before the next begins: sign-in, design
 * data, menu scene. The first two leave their results in the app object under "UserProfile" and
 * "GDD". A refused sign-in falls back to an off-line profile and a failed database build is
 * logged, so the chain goes on to the menu in both cases. Progress covers 0.1 to 0.8 for the
 * tables and 0.8 to 1 for the scene.
 */
#include "game/startup/ApplicationLoader.h"

#include "game/core/common/MontaroApp.h"
#include "game/ghosts/format/AvatarHelper.h"
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "game/models/application/UserProfile.h"
#include "game/models/spreadsheets/Tables.h"
#include "game/online/HttpHandler.h"
#include "game/online/UserHttpHandler.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Guid.h"
#include "runtime/platform/PlayerPrefs.h"

#include <algorithm>
#include <memory>

using Montaro::Models::Application::UserProfile;

namespace
{
// The single-precision distance from 0.8 to 1.
constexpr float MenuRange = 0.19999999f;

// Replaces what an earlier loader of this run left (a test, or a second pass through the loader).
template <class T> void Put(const std::string& key, std::shared_ptr<T> value)
{
    MontaroApp* app = MontaroApp::Instance();
    if (!app)
    {
        Runtime::Log::Error("ApplicationLoader: no application object to hold \"" + key + "\"");
        return;
    }
    app->Detach(key);
    app->Attach(key, std::move(value));
}
} // namespace

void ApplicationLoader::SetProgress(float progress)
{
    // Stored before the event goes out, so a listener that asks Progress() gets the new value.
    _progress = progress;
    OnProgressChanged.Raise(*this, Hollowpine::Core::Common::ProgressChangedEventArgs(progress));
}

void ApplicationLoader::BreakLoad()
{
    StopAllRoutines();
}

std::string ApplicationLoader::GetGUID()
{
    Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
    if (prefs.HasKey(GUIDKey))
        return prefs.GetString(GUIDKey);
    std::string guid = Runtime::Guid::NewGuid();
    prefs.SetString(GUIDKey, guid);
    // A failed save is only a warning: this run uses the new identifier, and a later run that
    // finds none stored creates another.
    if (Runtime::Result<void> saved = prefs.Save(); !saved)
        Runtime::Log::Warning("The device identifier could not be stored: " + saved.Error());
    return guid;
}

void ApplicationLoader::Start()
{
    // Set before the routine starts, because its first step is the sign-in request.
    HttpHandler::SetServer(_server);
    _offlineGoogleData = true;
    _releaseData = true;
    StartRoutine(Load());
}

Runtime::Routine ApplicationLoader::Load()
{
    SetProgress(0.0f);
    // Named, not temporaries inside co_await: g++ 12 mishandles those.
    Runtime::Routine signIn = SignIn();
    co_await signIn;
    Runtime::Routine designData = LoadDesignData();
    co_await designData;
    Runtime::Routine menu = LoadMenu();
    co_await menu;
}

Runtime::Routine ApplicationLoader::SignIn()
{
    // Shared with both callbacks, so the flag stays alive if BreakLoad drops this routine while
    // the request is still out.
    auto finished = std::make_shared<bool>(false);
    WebApi::UserHttpHandler::Login(
        WebApi::UserHttpHandler::LoginType::Device, GetGUID(),
        [finished](std::shared_ptr<UserProfile> profile)
        {
            // Logged first, because Put takes the pointer over.
            if (profile)
                Runtime::Log::Info("Signed in as " + profile->Username() + " (user " +
                                   std::to_string(profile->Id) + ")");
            Put("UserProfile", std::move(profile));
            *finished = true;
        },
        [finished]
        {
            // The sign-in layer has logged why.
            Runtime::Log::Info(std::string("Playing off-line as ") + OfflineUsername);
            auto offline = std::make_shared<UserProfile>();
            offline->SetUsername(OfflineUsername);
            offline->Avatar = AvatarHelper::GetDefaultAvatar();
            Put("UserProfile", std::move(offline));
            *finished = true;
        });
    // Checked once per frame; a callback that ran within Login already skips the wait.
    while (!*finished)
        co_await Runtime::NextFrame();
}

Runtime::Routine ApplicationLoader::LoadDesignData()
{
    auto tables = std::make_shared<Montaro::Models::GoogleSpreadsheets::Tables>(_offlineGoogleData);
    // Maps the tables' own 0..1 onto 0.1..0.8: p = 0.5 gives 0.1 + 0.5 * 0.7 = 0.45. The clamp
    // keeps a p outside 0..1 from leaving that band.
    Runtime::Routine initialize = tables->Initialize(
        [this](float p) { SetProgress(0.1f + std::clamp(p, 0.0f, 1.0f) * (0.8f - 0.1f)); });
    co_await initialize;
    try
    {
        Put("GDD", Montaro::Models::Application::GameDesignDatabaseFactory::Create(*tables, _releaseData));
    }
    catch (const std::exception& error)
    {
        // The tables have logged what they could not read; the menu cannot work without a database.
        Runtime::Log::Error(std::string("The game design database could not be built: ") + error.what());
    }
}

Runtime::Routine ApplicationLoader::LoadMenu()
{
    if (!Runtime::SceneManager::IsRegistered(MenuScene))
    {
        Runtime::Log::Error(std::string("ApplicationLoader: no scene \"") + MenuScene +
                            "\" is registered; staying on the loader");
        co_return;
    }
    std::shared_ptr<Runtime::AsyncOperation> load =
        Runtime::SceneManager::LoadSceneAsync(MenuScene, Runtime::LoadSceneMode::Single);
    if (!load)
        co_return; // logged by the scene manager
    // Activation is held back so that the menu does not take over before progress 1 has been
    // reported.
    load->SetAllowSceneActivation(false);
    while (true)
    {
        if (!load->IsDone())
        {
            SetProgress(0.8f + std::clamp(load->Progress(), 0.0f, 1.0f) * MenuRange);
            // With activation held back, 0.9 counts as loaded, and the loop does not wait for
            // IsDone. A load at 0.45 reports 0.89 and waits a frame; at 0.9 it reports 0.98, then
            // 1 in the same pass, and the scene is let in.
            if (load->Progress() < 0.9f)
            {
                co_await Runtime::NextFrame();
                continue;
            }
        }
        SetProgress(1.0f);
        load->SetAllowSceneActivation(true);
        co_return;
    }
}
