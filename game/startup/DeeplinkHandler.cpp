/*
 * Turns a deep link into an opened tournament window. OnBuilded subscribes to links that arrive
 * while the program runs and handles the launch link on the first run; both go through
 * HandleDeepLink, which parses the link and looks for the password key. JoinTournament requests
 * the tournament, and its callback stores it, selects it with its track and opens the window.
 * OnDestroy ends the subscription.
 */
#include "game/startup/DeeplinkHandler.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/MontaroApp.h"
#include "game/models/application/Tournament.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/online/TournamentDBData.h"
#include "game/online/TournamentsHttpHandler.h"
#include "game/startup/ICustomRaceWindow.h"
#include "runtime/core/DeepLinks.h"
#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"

#include <exception>
#include <memory>

using Montaro::Models::Application::Tournament;
using Montaro::Models::Application::TournamentDBData;

void DeeplinkHandler::OnBuilded()
{
    _linkSubscription = Runtime::DeepLinks::Current().Activated.SubscribeScoped(
        [self = Runtime::Ref<DeeplinkHandler>(this)](const std::string& url)
        {
            if (self)
                self->HandleDeepLink(url);
        });
    // The flag is cleared after the launch link was handled, so a later call does not join the
    // same tournament again.
    if (_isFirstRun)
    {
        HandleDeepLink(MontaroApp::LaunchURL());
        _isFirstRun = false;
    }
}

void DeeplinkHandler::HandleDeepLink(const std::string& url)
{
    // The parser clears _args first, so parameters of an earlier link cannot be taken for this
    // one's.
    const bool read = ParseDeepLinkQuery(
        url, MaxLinkLength, _args,
        [](std::string_view name)
        { Runtime::Log::Error("Duplicate URL parameter '" + std::string(name) + "' will be ignored!"); });
    if (!read)
    {
        Runtime::Log::Warning("A link of " + std::to_string(url.size()) + " characters was ignored");
        return;
    }
    if (const auto it = _args.find(TOURNAMENT_PWD_KEY); it != _args.end())
        JoinTournament(it->second);
}

void DeeplinkHandler::JoinTournament(const std::string& password)
{
    // The callbacks capture nothing of this handler, so the answer may arrive after it is
    // destroyed.
    WebApi::TournamentsHttpHandler::GetTournamentWithSecret(
        password,
        [](std::shared_ptr<Tournament> tournament)
        {
            // The request can succeed with no tournament; that is reported like a failed one.
            if (!tournament)
            {
                Runtime::Log::Error("No tournament was found for the link's password");
                return;
            }
            // The menu scene may have gone while the request ran: then nothing is there to open.
            const std::shared_ptr<IOCContainer> container = IOCContainer::Global();
            if (!container)
                return;
            // An exception from the lookups or the steps after them ends as a log line and does
            // not leave the callback.
            try
            {
                auto* store = container->Get<TournamentDBData>();
                auto* window = container->Get<ICustomRaceWindow>();
                if (store)
                    store->AddTournament(tournament, TournamentDBData::TournamentKind::Private, true);
                // Track and tournament are selected before the window opens, so it can already
                // read both.
                Montaro::Models::Application::SelectedRace::Select(static_cast<int>(tournament->TrackId));
                Montaro::Models::Application::SelectedTournament::Select(tournament);
                if (window)
                    window->OpenWindow();
            }
            catch (const std::exception& error)
            {
                Runtime::Log::Error(std::string("The linked tournament cannot be shown: ") + error.what());
            }
        },
        [] { Runtime::Log::Error("No tournament was found for the link's password"); });
}

void DeeplinkHandler::OnDestroy()
{
    _linkSubscription = {};
}
