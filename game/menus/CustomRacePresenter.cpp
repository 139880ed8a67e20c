/*
 * Fills the custom race window from the shared race and tournament selections and reacts to its
 * buttons. Showing the window, retrying or choosing another race leads to Refresh, which sends the
 * requests and numbers each round so that late answers are ignored. With no tournament, or the
 * global one, racing is allowed at once and the track can be changed. In any other tournament the
 * track is fixed, and the race button waits for the player's race count.
 */
#include "game/menus/CustomRacePresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/interface/windows/LeaderboardWindowPresenter.h"
#include "game/menus/CarCustomizationWindowPresenter.h"
#include "game/menus/SelectRacePresenter.h"
#include "game/menus/ShareTournamentPresenter.h"
#include "game/menus/TournamentTexts.h"
#include "game/models/application/Race.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/GhostsHttpHandler.h"
#include "game/online/LeaderboardsHttpHandler.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/race/RaceDataCatalogue.h"
#include "runtime/core/Log.h"
#include "runtime/input/Clipboard.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& CustomRacePresenter::GetMemberTable() const
{
    using P = CustomRacePresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_raceDataCatalogue", &P::_raceDataCatalogue, MemberAccess::Private, InjectAttribute()),
        Field("_selectRacePresenter", &P::_selectRacePresenter, MemberAccess::Private, InjectAttribute()),
        Field("_carCustomizationPresenter", &P::_carCustomizationPresenter, MemberAccess::Private,
              InjectAttribute()),
        Field("_shareTournamentPresenter", &P::_shareTournamentPresenter, MemberAccess::Private,
              InjectAttribute()),
        Field("_userProfile", &P::_userProfile, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void CustomRacePresenter::Initialize()
{
    WindowPresenter::Initialize();
    CustomRaceWindowView* view = GetView();
    if (!view)
        return;
    // The title is set again here, as the selection may have changed since the window was last
    // shown. Hiding empties the leaderboard, so old times do not greet the next opening.
    _shown = view->OnSetActive.SubscribeScoped(
        [this](View&, const SetActiveEventArgs& args)
        {
            if (args.Active)
            {
                UpdateTitle();
                Refresh();
            }
            else if (CustomRaceWindowView* v = GetView())
                v->ClearLeaderboard();
        });
    _race = view->OnRaceClicked.SubscribeScoped(
        [this]
        {
            // An empty std::function throws when called, so a click before SetLoadGameScene does
            // nothing.
            if (_loadGameScene)
                _loadGameScene();
        });
    _share = view->OnShareClicked.SubscribeScoped([this] { OnShare(); });
    _changeRace = view->OnChangeRaceClicked.SubscribeScoped([this] { OnChangeRace(); });
    _changeCar = view->OnChangeCarClicked.SubscribeScoped(
        [this]
        {
            if (CarCustomizationWindowPresenter* garage = _carCustomizationPresenter.Get())
                garage->OpenWindow();
        });
    // One retry repeats the whole refresh, whichever of the two requests failed.
    _retry = view->OnRetryClicked.SubscribeScoped([this] { Refresh(); });
}

void CustomRacePresenter::Deinitialize()
{
    // The list holds pointers so that the loop resets the members themselves.
    for (Runtime::ScopedSubscription* s : {&_shown, &_race, &_share, &_changeRace, &_changeCar, &_retry})
        s->Reset();
    WindowPresenter::Deinitialize();
}

// Callers choose the race and tournament first, as CreateTournamentPresenter::OnCreated does,
// because the window shows whatever is selected at this moment.
void CustomRacePresenter::OpenWindow()
{
    TryDoInitialize();
    // The header reads the title as the window opens.
    UpdateTitle();
    WindowPresenter::OpenWindow();
}

void CustomRacePresenter::UpdateTitle()
{
    const std::shared_ptr<Tournament> tournament = SelectedTournament::SelectedTournamentData();
    // The || binds tighter than the ?:, so the name is read just for a tournament that exists and
    // is not global.
    if (CustomRaceWindowView* view = GetView())
        view->SetTitle(!tournament || tournament->IsGlobal() ? CustomRaceTitle : tournament->Name);
}

uint64_t CustomRacePresenter::PlayerId() const
{
    // Without a profile the player goes by ID 0, both in the leaderboard entries and in the race
    // count request.
    return _userProfile ? _userProfile->Id : 0;
}

void CustomRacePresenter::Refresh()
{
    CustomRaceWindowView* view = GetView();
    if (!view)
        return;
    // The leaderboard request needs a track, so a random one is picked when none is selected.
    if (!SelectedRace::SelectedRaceData())
        SelectedRace::SelectRandom();
    const std::shared_ptr<Montaro::Models::Application::Race> race = SelectedRace::SelectedRaceData();
    if (!race)
        return;
    std::shared_ptr<Tournament> tournament = SelectedTournament::SelectedTournamentData();
    // No tournament is treated as the global one. When this is false the pointer is known to be
    // set, which the dereferences below rely on.
    const bool global = !tournament || tournament->IsGlobal();
    const uint32_t tournamentId = global ? static_cast<uint32_t>(Tournament::GlobalID) : tournament->Id;
    // Each refresh takes a new number. If refresh 4 is waiting when refresh 5 starts, an answer to
    // 4 finds _refresh at 5, gets no view from the check below and changes nothing.
    const uint64_t refresh = ++_refresh;
    Runtime::Ref<CustomRacePresenter> self(this);
    const auto current = [self, refresh]() -> CustomRaceWindowView*
    { return self && self->_refresh == refresh ? self->GetView() : nullptr; };

    // Cleared before the requests go out, so that a message or retry button set by a failure is
    // not wiped afterwards.
    view->SetState("");
    view->SetRetryShown(false);
    view->ShowLeaderboardLoading();
    const uint64_t playerId = PlayerId();
    // The leaderboard and the race count are requested separately, so one can fail while the other
    // is still shown.
    WebApi::LeaderboardsHttpHandler::GetTopRacesForTournament(
        tournamentId, race->ID, TopCount,
        [current, playerId](WebApi::LeaderboardsHttpHandler::Entries entries)
        {
            if (CustomRaceWindowView* v = current())
                v->SetLeaderboard(LeaderboardWindowPresenter::GlobalEntries(entries, playerId));
        },
        [current]
        {
            if (CustomRaceWindowView* v = current())
            {
                v->SetLeaderboardFailed(LeaderboardFailedText);
                v->SetRetryShown(true);
            }
        });

    // Remembered for OnChangeRace, which refuses to change the track of a real tournament even if
    // its button is somehow clicked.
    _raceReadOnly = !global;
    view->SetRace(*race, _raceReadOnly);
    // The && stops before the dereference when there may be no tournament.
    view->SetShareShown(!global && !tournament->DeepLink.empty());
    // Shown to the player, who passes it on; it never goes into the log.
    view->SetShareCode(global ? "" : tournament->Pwd);
    if (global)
    {
        // Removes the details of a tournament shown earlier. There is no race count to wait for,
        // so the button is enabled straight away.
        view->SetTournament(nullptr);
        view->SetRaceButton(true, false, "race");
        return;
    }
    // Locked and loading until one of the two callbacks below decides its state.
    view->SetRaceButton(false, true, "race");
    WebApi::GhostsHttpHandler::GetFinishedRaceCount(
        playerId, tournamentId,
        [current, tournament](uint32_t finished)
        {
            CustomRaceWindowView* v = current();
            if (!v)
                return;
            v->SetTournament(tournament);
            // The status is read when the answer arrives, not when the request was sent. An
            // inactive tournament keeps the button locked under its plain title.
            const bool active = tournament->GetStatus() == Tournament::Status::Active;
            v->SetRaceButton(active, false,
                             active ? TournamentTexts::RaceButton(finished, tournament->RaceCount) : "race");
        },
        [current, tournament]
        {
            CustomRaceWindowView* v = current();
            if (!v)
                return;
            // The device never enforces the race limit, so the status alone decides the button.
            v->SetTournament(tournament);
            v->SetRaceButton(tournament->GetStatus() == Tournament::Status::Active, false, "race");
            v->SetState(CountFailedText);
            v->SetRetryShown(true);
        });
}

void CustomRacePresenter::OnChangeRace()
{
    SelectRacePresenter* select = _selectRacePresenter.Get();
    // _raceReadOnly comes from the last Refresh, so it matches what the window shows.
    if (_raceReadOnly || !select)
        return;
    Runtime::Ref<CustomRacePresenter> self(this);
    // Replaced by whoever opens the window next (not cleared from inside itself while it runs).
    select->CloseCallback = [self]
    {
        if (self)
        {
            // The pick may have changed what is selected, so the title and all race data are
            // loaded again.
            self->UpdateTitle();
            self->Refresh();
        }
    };
    select->OpenWindow();
}

void CustomRacePresenter::OnShare()
{
    const std::shared_ptr<Tournament> tournament = SelectedTournament::SelectedTournamentData();
    CustomRaceWindowView* view = GetView();
    // Repeats the condition that hides the share button, since a click must not copy an empty
    // link.
    if (!tournament || tournament->DeepLink.empty() || !view)
        return;
    // The link carries the join code: it goes to the clipboard, never into the log.
    const Runtime::Result<void> copied = Runtime::Clipboard::SetText(tournament->DeepLink);
    if (copied)
    {
        // Just the tournament's ID is logged, which identifies it without giving the join code
        // away.
        Runtime::Log::Info("Tournament id=" + std::to_string(tournament->Id) +
                           " link copied to the clipboard");
        view->ShowNotice(CopiedText);
    }
    else
    {
        // The reason goes both to the log and to the player's notice.
        Runtime::Log::Warning("Tournament link not copied: " + copied.Error());
        view->ShowNotice(NotCopiedText + copied.Error());
    }
}
