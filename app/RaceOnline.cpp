/*
 * Signs a race in to a server, follows the finished run's upload and fills the report with what
 * came of it. SignIn turns the asynchronous login into a blocking call by pumping the HTTP client,
 * and needs a "UserProfile" already in the registry, as RaceSelection::Select leaves it. Watch
 * then subscribes to two events that set _uploaded and _finishedAt, Waiting derives its answer
 * from that pair, and Fill reads the drivers and ghosts from the race and the scene.
 */
#include "app/RaceOnline.h"

#include "game/core/common/MontaroApp.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/UserProfile.h"
#include "game/online/GhostsHttpHandler.h"
#include "game/online/HttpHandler.h"
#include "game/online/ServerSettings.h"
#include "game/online/UserHttpHandler.h"
#include "game/race/Race.h"
#include "game/startup/ApplicationLoader.h"
#include "game/startup/GhostsBuilderEntry.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/HttpClient.h"

using Montaro::Models::Application::UserProfile;

std::string RaceOnline::GetGUID()
{
    return ApplicationLoader::GetGUID();
}

Runtime::Result<void> RaceOnline::SignIn(const std::string& server)
{
    using Fail = Runtime::Result<void>;
    Runtime::Result<std::string> address = ServerSettings::Validate(server);
    if (!address)
        return Fail::Fail("--server: " + address.Error());
    HttpHandler::SetServer(address.Value());
    HttpHandler::ResetJWTToken();

    std::shared_ptr<UserProfile> signedIn;
    bool failed = false;
    WebApi::UserHttpHandler::Login(
        WebApi::UserHttpHandler::LoginType::Device, GetGUID(),
        [&signedIn](std::shared_ptr<UserProfile> profile) { signedIn = std::move(profile); },
        [&failed] { failed = true; });
    // Returns as soon as one of the callbacks has run, or after 10 seconds. The failed flag is
    // what tells a refusal from a timeout afterwards.
    HttpHandler::Client().PumpUntil([&] { return signedIn || failed; }, SignInTimeoutSeconds);
    if (!signedIn)
        return Fail::Fail(failed ? "sign-in refused by the server" : "sign-in timed out");

    MontaroApp* app = MontaroApp::Instance();
    std::shared_ptr<UserProfile> profile = app ? app->Get<UserProfile>("UserProfile") : nullptr;
    if (!profile)
        return Fail::Fail("no user profile to sign in");
    // The fields are copied into the registered profile instead of putting a new object in its
    // place, so code that already holds the profile sees the signed-in player.
    profile->Id = signedIn->Id;
    profile->SetUsername(signedIn->Username());
    profile->Avatar = signedIn->Avatar;
    Runtime::Log::Info("Signed in as " + profile->Username());
    return Fail::Ok();
}

void RaceOnline::Watch(Race& race)
{
    _uploadedSubscription =
        WebApi::GhostsHttpHandler::OnGhostUploaded().SubscribeScoped([this] { _uploaded = true; });
    _finishedSubscription =
        race.OnFinished.SubscribeScoped([this] { _finishedAt = std::chrono::steady_clock::now(); });
}

bool RaceOnline::Waiting() const
{
    // Before the finish there is nothing to wait for. With a finish at 100 s and no answer, this
    // stays true until 110 s.
    if (_uploaded || !_finishedAt)
        return false;
    return std::chrono::steady_clock::now() - *_finishedAt <
           std::chrono::duration<double>(UploadTimeoutSeconds);
}

void RaceOnline::Fill(HeadlessRaceReport& report, const Race& race) const
{
    const auto drivers = race.GetDriverDataSortedByTime();
    report.Ghosts.clear();
    report.Order.clear();
    for (const auto& driver : drivers)
    {
        const std::string name =
            driver->Driver && driver->Driver->User ? driver->Driver->User->Username() : "";
        report.Order.push_back(name);
    }
    // The ghosts that raced, in download order (the player's own earlier run is not one of them).
    const auto& player = race.Player();
    // Without a user the ID is 0, and the test below then leaves out ghosts whose user ID is 0.
    const uint64_t playerId = player && player->Driver && player->Driver->User ? player->Driver->User->Id : 0;
    if (const auto* entry = Runtime::SceneManager::FindObjectOfType<GhostsBuilderEntry>();
        entry && entry->Controller())
    {
        for (const auto& ghost : entry->Controller()->RecordedGhosts())
        {
            if (ghost.Track && ghost.Track->User && ghost.Track->User->Id != playerId)
                report.Ghosts.push_back({ghost.Track->User->Username(), ghost.Data.RaceTime});
        }
    }
    report.Uploaded = _uploaded;
}
