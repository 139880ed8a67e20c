/*
 * Runs the tournament window: private tournaments come from the local store, public ones from the
 * server. Each reload builds the private entries at once, draws the window with an empty public
 * part, and fills that part when the answer arrives. Joining a listed tournament selects its race
 * and the tournament itself, then opens the custom race window; leaving applies to private
 * tournaments only. Server answers may arrive late, so their handlers check that the presenter
 * still exists, and those for the public list also check that the request is the latest.
 */
#include "game/menus/TournamentWindowPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/menus/CreateTournamentPresenter.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/JoinTournamentPresenter.h"
#include "game/menus/TournamentListLayout.h"
#include "game/menus/TournamentTexts.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/Tournament.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/online/TournamentDBData.h"
#include "game/online/TournamentsHttpHandler.h"
#include "game/race/RaceDataCatalogue.h"
#include "runtime/core/Log.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& TournamentWindowPresenter::GetMemberTable() const
{
    using P = TournamentWindowPresenter;
    // Built on the first call and shared by all instances, which works because it holds pointers
    // to members and not their values.
    static const MemberTable table = MemberTable::Of<P>({
        Field("_joinTournamentPresenter", &P::_joinTournamentPresenter, MemberAccess::Private,
              InjectAttribute()),
        Field("_tournamentDB", &P::_tournamentDB, MemberAccess::Private, InjectAttribute()),
        Field("_customRacePresenter", &P::_customRacePresenter, MemberAccess::Private, InjectAttribute()),
        Field("_createTournamentPresenter", &P::_createTournamentPresenter, MemberAccess::Private,
              InjectAttribute()),
        Field("_raceDataCatalogue", &P::_raceDataCatalogue, MemberAccess::Private, InjectAttribute()),
        Field("_gdd", &P::_gdd, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void TournamentWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    TournamentWindowView* view = GetView();
    if (!view)
        return;
    // Reloads whenever the window becomes active, which also picks up store changes that came
    // while it was hidden.
    _shown = view->OnSetActive.SubscribeScoped(
        [this](View&, const SetActiveEventArgs& args)
        {
            if (args.Active)
                Reload();
        });
    if (_tournamentDB)
        _dbChange = _tournamentDB->OnDBChange.SubscribeScoped(
            [this]
            {
                // A change in the store is ignored while the window is inactive, which spares a
                // server request for a list nobody sees.
                if (TournamentWindowView* v = GetView(); v && v->IsActive())
                    Reload();
            });
    _find = view->OnFindTournamentClicked.SubscribeScoped(
        [this]
        {
            if (JoinTournamentPresenter* join = _joinTournamentPresenter.Get())
                join->OpenWindow();
        });
    _create = view->OnCreateTournamentClicked.SubscribeScoped(
        [this]
        {
            if (CreateTournamentPresenter* create = _createTournamentPresenter.Get())
                create->OpenWindow();
        });
    // A retry repeats the public request only; the private entries already built are drawn again
    // as they are.
    _retry = view->OnRetryClicked.SubscribeScoped([this] { LoadPublicList(); });
    _join = view->OnJoinTournament.SubscribeScoped(
        [this](uint32_t id, const std::string&, TournamentType type) { OnJoinTournament(id, type); });
    _remove = view->OnRemoveTournament.SubscribeScoped([this](uint32_t id, TournamentType type)
                                                       { OnRemoveTournament(id, type); });
}

void TournamentWindowPresenter::Deinitialize()
{
    // A subscription added in Initialize belongs in this list too, or its handler stays connected
    // after the window is taken down.
    for (Runtime::ScopedSubscription* s : {&_shown, &_dbChange, &_find, &_create, &_retry, &_join, &_remove})
        s->Reset();
    WindowPresenter::Deinitialize();
}

// Works on the store it is given and not on the presenter's own. Without a store the join is still
// logged but nothing is saved; a null tournament does nothing at all.
void TournamentWindowPresenter::AddPrivateTournament(TournamentDBData* store,
                                                     const std::shared_ptr<Tournament>& tournament)
{
    if (!tournament)
        return;
    Runtime::Log::Info(TournamentTexts::JoinLogLine(*tournament));
    if (store)
        store->AddTournament(tournament, TournamentDBData::TournamentKind::Private, true);
}

// The private entries must be built first: LoadPrivateList draws nothing itself and relies on
// LoadPublicList, which draws both lists at its start.
void TournamentWindowPresenter::Reload()
{
    LoadPrivateList();
    LoadPublicList();
}

void TournamentWindowPresenter::LoadPrivateList()
{
    _privateEntries = _tournamentDB ? MakeEntries(_tournamentDB->GetPrivate(), true, false)
                                    : std::vector<TournamentEntryData>{};
}

void TournamentWindowPresenter::LoadPublicList()
{
    // The empty form (create button only) until the server answers.
    _publicEntries.clear();
    ShowLists();
    if (TournamentWindowView* view = GetView())
        view->SetPublicState(LoadingText, false);
    // Numbers the requests so that only the latest may change the window. If request 2 starts
    // while 1 is still running, the counter is 2 and the answer to 1 is dropped, whether it
    // succeeded or failed.
    const uint64_t request = ++_publicRequest;
    Runtime::Ref<TournamentWindowPresenter> self(this);
    WebApi::TournamentsHttpHandler::GetPublicTournaments(
        [self, request](std::vector<std::shared_ptr<Tournament>> tournaments)
        {
            if (self && self->_publicRequest == request)
                self->ShowPublic(tournaments);
        },
        [self, request]
        {
            if (!self || self->_publicRequest != request)
                return;
            // On failure the public part stays empty, the private entries stay on show, and the
            // true flag goes with the failure text.
            if (TournamentWindowView* view = self->GetView())
                view->SetPublicState(FailedText, true);
        });
}

// The empty text depends on the entries that are left after filtering, so it also appears when the
// server sent tournaments but none could be listed.
void TournamentWindowPresenter::ShowPublic(const std::vector<std::shared_ptr<Tournament>>& tournaments)
{
    _publicEntries = MakeEntries(tournaments, false, true);
    ShowLists();
    if (TournamentWindowView* view = GetView())
        view->SetPublicState(_publicEntries.empty() ? EmptyText : "", false);
}

void TournamentWindowPresenter::ShowLists()
{
    if (TournamentWindowView* view = GetView())
        view->SetLists(_publicEntries, _privateEntries);
}

// Takes the vector by value because it removes and sorts elements; the caller's list keeps its
// order, while the tournaments themselves are shared. A tournament is left out when its track is
// not in the catalogue, and without a catalogue the result is empty. Without the game data the
// product check is skipped and the entry stays.
std::vector<TournamentEntryData>
TournamentWindowPresenter::MakeEntries(std::vector<std::shared_ptr<Tournament>> tournaments,
                                       bool leaveEnabled, bool namedError) const
{
    // Nulls have to go before the sort, which dereferences the pointers it compares.
    std::erase(tournaments, nullptr);
    TournamentListLayout::OrderByStatus(tournaments, Runtime::DateTime::UtcNow());
    std::vector<TournamentEntryData> entries;
    for (const std::shared_ptr<Tournament>& tournament : tournaments)
    {
        RaceDataCatalogue::RaceRecord race;
        if (!_raceDataCatalogue || !_raceDataCatalogue->TryGet(static_cast<int>(tournament->TrackId), race))
        {
            Runtime::Log::Error(namedError ? "Race id=" + std::to_string(tournament->TrackId) +
                                                 " not found in catalog!"
                                           : std::string("Race id not found in catalog!"));
            continue;
        }
        // A race the game data sells no product for is left out without a word.
        if (_gdd && !_gdd->Products.Contains(race.ProductID))
            continue;
        entries.push_back({tournament, race, leaveEnabled});
    }
    return entries;
}

// A private tournament is looked up in the store by id and opened at once. A public one is fetched
// from the server again by its id, so the race window opens only when the answer brings a
// tournament.
void TournamentWindowPresenter::OnJoinTournament(uint32_t id, TournamentType type)
{
    if (type == TournamentType::Private)
    {
        std::shared_ptr<Tournament> tournament;
        if (!_tournamentDB || !_tournamentDB->TryGetById(id, tournament) || !tournament)
            return;
        Runtime::Log::Info(TournamentTexts::JoinLogLine(*tournament));
        OpenCustomRace(tournament);
        return;
    }
    Runtime::Log::Info("Join public tournament id=" + std::to_string(id));
    Runtime::Ref<TournamentWindowPresenter> self(this);
    WebApi::TournamentsHttpHandler::GetTournament(
        id,
        [self](std::shared_ptr<Tournament> tournament)
        {
            // The window may be gone by the time the answer comes, and the answer may hold no
            // tournament; in either case nothing opens.
            if (self && tournament)
                self->OpenCustomRace(tournament);
        },
        nullptr);
}

// Public entries cannot be left, so their requests are ignored. The entries on show are not edited
// here; they change with the next Reload.
void TournamentWindowPresenter::OnRemoveTournament(uint32_t id, TournamentType type)
{
    if (type != TournamentType::Private || !_tournamentDB)
        return;
    for (const std::shared_ptr<Tournament>& tournament : _tournamentDB->GetPrivate())
        if (tournament && tournament->Id == id)
        {
            // Copied first: removing changes the list being read.
            const std::shared_ptr<Tournament> leaving = tournament;
            _tournamentDB->Remove(leaving, true);
            // Leaves the loop right after the removal, since its iterators may no longer be valid.
            return;
        }
}

// The tournament must not be null; both paths in OnJoinTournament check this before calling.
void TournamentWindowPresenter::OpenCustomRace(const std::shared_ptr<Tournament>& tournament)
{
    RaceDataCatalogue::RaceRecord race;
    if (!_raceDataCatalogue || !_raceDataCatalogue->TryGet(static_cast<int>(tournament->TrackId), race))
    {
        Runtime::Log::Error("Race id=" + std::to_string(tournament->TrackId) + " not found in catalog!");
        // Returns before anything is selected, so an unknown track leaves the earlier race and
        // tournament selection as it was.
        return;
    }
    // Race and tournament are both selected before the window opens, so it can read them from the
    // start. The race is copied to shared ownership because the local record ends with this
    // method.
    SelectedRace::Select(std::make_shared<RaceDataCatalogue::RaceRecord>(race));
    SelectedTournament::Select(tournament);
    if (CustomRacePresenter* customRace = _customRacePresenter.Get())
        customRace->OpenWindow();
}
