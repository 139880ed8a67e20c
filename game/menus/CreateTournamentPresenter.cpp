/*
 * Takes the create-tournament form from a click to an opened race window. The form's values become
 * a tournament record that is sent to the web API; the code that comes back is used to fetch the
 * stored tournament, and that copy is kept, selected and shown in the custom race window. One
 * loading flag spans both requests and blocks a second create meanwhile. The chosen race and
 * tournament are shared through SelectedRace and SelectedTournament, so both must be set before
 * the next window reads them.
 */
#include "game/menus/CreateTournamentPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/SelectRacePresenter.h"
#include "game/menus/TournamentWindowPresenter.h"
#include "game/models/application/Race.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/online/TournamentDBData.h"
#include "game/online/TournamentsHttpHandler.h"
#include "runtime/core/Log.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& CreateTournamentPresenter::GetMemberTable() const
{
    using P = CreateTournamentPresenter;
    // A function-local static: built on the first call and shared by all instances, since it holds
    // member pointers rather than one object's values.
    static const MemberTable table = MemberTable::Of<P>({
        Field("_userProfile", &P::_userProfile, MemberAccess::Private, InjectAttribute()),
        Field("_tournamentDB", &P::_tournamentDB, MemberAccess::Private, InjectAttribute()),
        Field("_customRacePresenter", &P::_customRacePresenter, MemberAccess::Private, InjectAttribute()),
        Field("_selectRacePresenter", &P::_selectRacePresenter, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

Runtime::DateTime CreateTournamentPresenter::LocalNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The calendar parts below carry whole seconds, so the fraction is taken separately:
    // 1,700,000,000,123 ms since the epoch leaves 123.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return Runtime::DateTime::UtcNow();
    // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and
    // needs both offsets.
    const std::optional<Runtime::DateTime> wallClock = Runtime::DateTime::FromParts(
        {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
         // A leap second reads as the last second of its minute.
         local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms)});
    // FromParts may give no value; UTC then stands in for local time, as it does when the
    // conversion above fails.
    return wallClock.value_or(Runtime::DateTime::UtcNow());
}

Tournament CreateTournamentPresenter::NewTournament(const std::string& name, int durationHours, int lapCount,
                                                    int raceCount, uint32_t trackId,
                                                    std::shared_ptr<UserProfile> owner,
                                                    Runtime::DateTime localNow)
{
    Tournament tournament;
    tournament.Name = name;
    tournament.Owner = std::move(owner);
    tournament.From = localNow;
    // Widened to 64 bits before multiplying: 24 hours is 86,400,000 ms, but from 597 hours on the
    // product would overflow a 32-bit int.
    tournament.To = localNow.AddMilliseconds(static_cast<int64_t>(durationHours) * 3600 * 1000);
    tournament.TrackId = trackId;
    tournament.RaceCount = static_cast<uint32_t>(raceCount);
    tournament.LapCount = static_cast<uint32_t>(lapCount);
    return tournament;
}

void CreateTournamentPresenter::Initialize()
{
    WindowPresenter::Initialize();
    CreateTournamentWindowView* view = GetView();
    // With no view nothing is subscribed, so the presenter stays idle.
    if (!view)
        return;
    _shown = view->OnSetActive.SubscribeScoped(
        [this](View&, const SetActiveEventArgs& args)
        {
            // The event is raised for hiding too, and the form is reset just when it is shown.
            if (!args.Active)
                return;
            if (CreateTournamentWindowView* v = GetView())
                v->ResetForm();
            // ResetForm leaves the race card alone, so a race selected earlier is kept and shown
            // here.
            ShowSelectedRace();
        });
    _create = view->OnCreateTournamentClicked.SubscribeScoped(
        [this](const std::string& name, int hours, int laps, int races)
        { OnCreate(name, hours, laps, races); });
    _changeRace = view->OnChangeRaceClicked.SubscribeScoped(
        [this]
        {
            SelectRacePresenter* select = _selectRacePresenter.Get();
            if (!select)
                return;
            // The callback can run long after this click, so it holds a Ref and tests it instead
            // of capturing this.
            Runtime::Ref<CreateTournamentPresenter> self(this);
            // Replaced by whoever opens the window next (not cleared from inside itself while it runs).
            select->CloseCallback = [self]
            {
                if (self)
                    self->ShowSelectedRace();
            };
            select->OpenWindow();
        });
}

void CreateTournamentPresenter::Deinitialize()
{
    // The subscriptions capture this, so they are dropped before the base class shuts down.
    _shown.Reset();
    _create.Reset();
    _changeRace.Reset();
    WindowPresenter::Deinitialize();
}

void CreateTournamentPresenter::ShowSelectedRace()
{
    CreateTournamentWindowView* view = GetView();
    if (!SelectedRace::SelectedRaceData())
        SelectedRace::SelectRandom();
    // Checked again because the random pick may still leave no race selected.
    if (const std::shared_ptr<Race> race = SelectedRace::SelectedRaceData(); view && race)
        view->SetRace(*race);
}

void CreateTournamentPresenter::SetLoading(bool loading)
{
    // OnCreate tests this flag, so a repeated create is blocked even when there is no view whose
    // button could be disabled.
    _loading = loading;
    if (CreateTournamentWindowView* view = GetView())
        view->SetLoading(loading);
}

void CreateTournamentPresenter::OnCreate(const std::string& name, int durationHours, int lapCount,
                                         int raceCount)
{
    const std::shared_ptr<Race> race = SelectedRace::SelectedRaceData();
    // A race must be selected already, as its ID becomes the track ID; clicks during a running
    // create are ignored.
    if (_loading || !race)
        return;
    SetLoading(true);
    const Tournament tournament = NewTournament(name, durationHours, lapCount, raceCount,
                                                static_cast<uint32_t>(race->ID), _userProfile, LocalNow());
    Runtime::Ref<CreateTournamentPresenter> self(this);
    // Handed to both requests, so a failure at either step makes the form usable again.
    const auto failed = [self]
    {
        if (self)
            self->SetLoading(false);
    };
    WebApi::TournamentsHttpHandler::CreateTournament(
        tournament,
        [self, failed](const std::string& code)
        {
            if (!self)
                return;
            // Creating answers with just a code. The record that gets selected is the one fetched
            // here, not the local one built above.
            WebApi::TournamentsHttpHandler::GetTournamentWithSecret(
                code,
                [self, failed](std::shared_ptr<Tournament> created)
                {
                    // A missing tournament counts as a failure, because OnCreated dereferences its
                    // argument.
                    if (!created)
                        return failed();
                    if (self)
                        self->OnCreated(created);
                },
                failed);
        },
        failed);
}

void CreateTournamentPresenter::OnCreated(const std::shared_ptr<Tournament>& tournament)
{
    SetLoading(false);
    // Stored before the race lookup, so the tournament is kept as a private one even when its
    // track turns out to be unknown.
    TournamentWindowPresenter::AddPrivateTournament(_tournamentDB.get(), tournament);
    // Straight off the focus stack: nothing below re-opens, and the custom race window takes the
    // place of the window under this one.
    if (CreateTournamentWindowView* view = GetView(); view && view->IsActive())
        view->SetActive(false, true, nullptr, AnimationCallbackType::None);
    try
    {
        // An unknown track throws. The handler returns before the tournament is selected, so the
        // earlier selection stays and no race window opens on a tournament without its track.
        SelectedRace::Select(static_cast<int>(tournament->TrackId));
    }
    catch (const std::out_of_range&)
    {
        Runtime::Log::Error("Race id=" + std::to_string(tournament->TrackId) + " not found in catalog!");
        return;
    }
    // Must come before OpenWindow: the custom race window takes its title, leaderboard and button
    // state from this selection.
    SelectedTournament::Select(tournament);
    if (CustomRacePresenter* customRace = _customRacePresenter.Get())
        customRace->OpenWindow();
}
