/*
 * Drives the results window from the finish of the race to the unlocking of restart. OnFinished
 * fills the race list, then either reports the offline state or waits for the ghost upload while
 * Update watches the deadline. OnGhostUploaded starts two independent requests, one for the global
 * list and one for the finished race count. _uploadDeadline tells whether an upload is awaited,
 * and _restartSettled lets the first outcome for the restart button stand. The answers reach the
 * presenter through a Ref and are dropped when it or its view is gone.
 */
#include "game/interface/windows/LeaderboardWindowPresenter.h"

#include "game/models/application/Race.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/GhostsHttpHandler.h"
#include "game/online/HttpHandler.h"
#include "game/online/LeaderboardsHttpHandler.h"
#include "game/online/SelectedTournament.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"

#include <algorithm>

using namespace Hollowpine::Core::Architecture;
using Montaro::Models::Application::SelectedTournament;

const MemberTable& LeaderboardWindowPresenter::GetMemberTable() const
{
    // Built once and shared by all instances; the entries mark the two fields that are filled by
    // injection.
    static const MemberTable table = MemberTable::Of<LeaderboardWindowPresenter>({
        Field("_race", &LeaderboardWindowPresenter::_race, MemberAccess::Private, InjectAttribute()),
        Field("_raceData", &LeaderboardWindowPresenter::_raceData, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

std::vector<LeaderboardEntryData> LeaderboardWindowPresenter::RaceEntries(const ::Race& race)
{
    std::vector<LeaderboardEntryData> entries;
    int position = 1;
    // The player's row is found by comparing the records themselves, not user ids, so it is
    // highlighted even when the driver has no user.
    for (const auto& driver : race.GetDriverDataSortedByTime())
        entries.push_back({driver->Driver, position++, driver->Time, driver == race.Player()});
    return entries;
}

std::vector<LeaderboardEntryData> LeaderboardWindowPresenter::GlobalEntries(
    const std::vector<std::shared_ptr<Montaro::Models::Application::LeaderboardEntry>>& entries,
    uint64_t playerId)
{
    std::vector<LeaderboardEntryData> rows;
    int position = 1;
    for (const auto& entry : entries)
    {
        // A missing entry takes no place: with the second of three missing, the others get 1 and
        // 2.
        if (!entry)
            continue;
        auto driver = std::make_shared<DriverData>();
        driver->User = entry->User;
        // An id of 0 stands for no known player, so it must not match any user.
        const bool player = entry->User && playerId != 0 && entry->User->Id == playerId;
        rows.push_back({std::move(driver), position++, entry->RaceTime, player});
    }
    return rows;
}

std::vector<LeaderboardEntryData>
LeaderboardWindowPresenter::WithPlayersPlace(std::vector<LeaderboardEntryData> top,
                                             const WebApi::LeaderboardsHttpHandler::PlacedEntries& placed,
                                             uint64_t playerId)
{
    for (const auto& row : placed)
    {
        // Skips places the list already covers. With 50 rows on top and places 49 to 53 received,
        // 49 and 50 are skipped and 51 to 53 added. The size grows with each added row, so this
        // counts on places coming in ascending order.
        if (!row.Entry || row.Place <= top.size())
            continue;
        // The entry is not null here, so exactly one row comes back; its position of 1 gives way
        // to the real place.
        auto added = GlobalEntries({row.Entry}, playerId);
        added.front().Position = static_cast<int>(row.Place);
        top.push_back(std::move(added.front()));
    }
    return top;
}

void LeaderboardWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    // Without a race the buttons are still connected, but no finish is reported here.
    if (_race)
        _finished = _race->OnFinished.SubscribeScoped([this] { OnFinished(); });
    if (LeaderboardWindowView* view = GetView())
    {
        _close = view->OnCloseClicked.SubscribeScoped([this] { LoadMenu(); });
        _restart = view->OnRestartClicked.SubscribeScoped(
            [this] { Runtime::SceneManager::LoadScene(_gameLoadScene); });
        _shown = view->OnSetActive.SubscribeScoped(
            [this](Hollowpine::Core::Architecture::View&,
                   const Hollowpine::Core::Architecture::SetActiveEventArgs& e) { OnShown(e.Active); });
    }
}

void LeaderboardWindowPresenter::LoadMenu()
{
    Runtime::SceneManager::LoadScene(_menuLoadScene);
}

void LeaderboardWindowPresenter::OnShown(bool shown)
{
    MenuHeaderPresenter* header = _menuHeaderPresenter.Get();
    if (!header)
        return;
    if (shown)
        header->SetBackButtonOverride([this] { LoadMenu(); });
    else
        header->SetBackButtonOverride(nullptr);
}

void LeaderboardWindowPresenter::Deinitialize()
{
    _finished.Reset();
    _uploaded.Reset();
    _close.Reset();
    _restart.Reset();
    _shown.Reset();
    // The header's override captures this, so it is removed here even if the window was not hidden
    // first.
    OnShown(false);
    _uploadDeadline = -1.0;
    WindowPresenter::Deinitialize();
}

// Gives 0 when the race, player, driver or user is missing; no global row is then highlighted and
// no place is requested.
uint64_t LeaderboardWindowPresenter::PlayerId() const
{
    const auto& player = _race ? _race->Player() : nullptr;
    return player && player->Driver && player->Driver->User ? player->Driver->User->Id : 0;
}

void LeaderboardWindowPresenter::OnFinished()
{
    LeaderboardWindowView* view = GetView();
    if (!view || !_race)
        return;
    // The race rows come from local data, so they go in before the session check and show off-line
    // too.
    view->SetRaceLeaderboardEntries(RaceEntries(*_race));
    view->ResetRaceCount();
    view->ShowGlobalLeaderboardLoading();
    // ResetRaceCount has just locked restart, so the flag is cleared to let a new answer unlock
    // it.
    _restartSettled = false;
    // Without a session there is no upload to wait for.
    if (!HttpHandler::JWTToken())
    {
        Fail(OfflineText);
        return;
    }
    // Unscaled time keeps the wait running while game time stands still. A wait begun at 100.0
    // ends at 115.0.
    _uploadDeadline = Runtime::Time::UnscaledTimeAsDouble() + UploadTimeoutSeconds;
    _uploaded = WebApi::GhostsHttpHandler::OnGhostUploaded().SubscribeScoped([this] { OnGhostUploaded(); });
}

void LeaderboardWindowPresenter::Update()
{
    if (_uploadDeadline >= 0.0 && Runtime::Time::UnscaledTimeAsDouble() >= _uploadDeadline)
    {
        // Dropped first, so an upload reported after the timeout no longer starts the requests.
        _uploaded.Reset();
        Fail(FailedText);
    }
}

void LeaderboardWindowPresenter::Fail(const char* status)
{
    // Ending the wait keeps Update from failing again on the next frame.
    _uploadDeadline = -1.0;
    LeaderboardWindowView* view = GetView();
    if (!view)
        return;
    view->SetGlobalLeaderboardStatus(status);
    if (!_restartSettled)
    {
        _restartSettled = true;
        view->UnlockRestart();
    }
}

void LeaderboardWindowPresenter::OnGhostUploaded()
{
    // One report is enough: later uploads are ignored and the timeout no longer applies.
    _uploaded.Reset();
    _uploadDeadline = -1.0;
    const auto tournament = SelectedTournament::SelectedTournamentData();
    const uint32_t tournamentId = tournament ? tournament->Id : 0;
    // Without a selected tournament the total is 0, and the restart caption then carries no count.
    const int total = tournament ? static_cast<int>(tournament->RaceCount) : 0;
    const int track = _raceData ? _raceData->ID : 0;
    const uint64_t playerId = PlayerId();
    // The answers may come after this window is gone (a restart from the pause window meanwhile).
    Runtime::Ref<LeaderboardWindowPresenter> self(this);
    WebApi::LeaderboardsHttpHandler::GetTopRacesForTournament(
        tournamentId, track, TopCount,
        [self, playerId, tournamentId, track](WebApi::LeaderboardsHttpHandler::Entries entries)
        {
            LeaderboardWindowPresenter* presenter = self.Get();
            LeaderboardWindowView* view = presenter ? presenter->GetView() : nullptr;
            if (!view)
                return;
            auto rows = GlobalEntries(entries, playerId);
            view->SetGlobalLeaderboardEntries(rows);
            const bool listed = std::any_of(rows.begin(), rows.end(),
                                            [](const LeaderboardEntryData& r) { return r.IsHighlighted; });
            // The top list is already on screen; the second request is needed just when the player
            // is known but not in it.
            if (listed || playerId == 0)
                return;
            // Outside the top: the player's own place and neighbours below it; without them the top stays.
            WebApi::LeaderboardsHttpHandler::GetPlaceForTournament(
                tournamentId, track, NeighbourCount,
                [self, rows = std::move(rows),
                 playerId](WebApi::LeaderboardsHttpHandler::PlacedEntries placed)
                {
                    // The whole list is set again: the top rows captured earlier, extended by the
                    // placed ones.
                    if (LeaderboardWindowPresenter* p = self.Get())
                        if (LeaderboardWindowView* v = p->GetView())
                            v->SetGlobalLeaderboardEntries(WithPlayersPlace(rows, placed, playerId));
                },
                nullptr);
        },
        [self]
        {
            // Restart waits for the count, which may still come.
            if (LeaderboardWindowPresenter* presenter = self.Get())
                if (LeaderboardWindowView* view = presenter->GetView())
                    view->SetGlobalLeaderboardStatus(FailedText);
        });
    // Runs beside the list request, so the count can unlock restart before the rows arrive, after
    // them, or when they fail.
    WebApi::GhostsHttpHandler::GetFinishedRaceCount(
        playerId, tournamentId,
        [self, total](uint32_t finished)
        {
            LeaderboardWindowPresenter* presenter = self.Get();
            if (!presenter || presenter->_restartSettled)
                return;
            presenter->_restartSettled = true;
            if (LeaderboardWindowView* view = presenter->GetView())
                view->SetRaceCount(static_cast<int>(finished), total);
        },
        [self]
        {
            LeaderboardWindowPresenter* presenter = self.Get();
            if (!presenter || presenter->_restartSettled)
                return;
            // A failed count must still unlock restart, or the button would stay locked after the
            // race.
            presenter->_restartSettled = true;
            if (LeaderboardWindowView* view = presenter->GetView())
                view->UnlockRestart();
        });
}
