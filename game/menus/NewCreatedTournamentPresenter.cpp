/*
 * Joins a newly created tournament by its code. SetPwd stores the code and shows it, the view's
 * join event leads to OnGo, and OnGo asks the server for the tournament. A successful answer
 * selects the race, then the tournament, then opens the custom race window. The loading flag spans
 * the whole request, so that one request runs at a time, and both callbacks clear it.
 */
#include "game/menus/NewCreatedTournamentPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/TournamentTexts.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/online/TournamentsHttpHandler.h"
#include "runtime/core/Log.h"

#include <stdexcept>

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& NewCreatedTournamentPresenter::GetMemberTable() const
{
    using P = NewCreatedTournamentPresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_customRacePresenter", &P::_customRacePresenter, MemberAccess::Private, InjectAttribute()),
        Field("_userProfile", &P::_userProfile, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void NewCreatedTournamentPresenter::Initialize()
{
    WindowPresenter::Initialize();
    if (NewCreatedTournamentWindowView* view = GetView())
        _go = view->OnJoinTournamentClicked.SubscribeScoped([this] { OnGo(); });
}

void NewCreatedTournamentPresenter::Deinitialize()
{
    _go.Reset();
    WindowPresenter::Deinitialize();
}

void NewCreatedTournamentPresenter::SetPwd(const std::string& code)
{
    TryDoInitialize();
    // Kept here as well as in the view, because OnGo sends this copy and not the text of the input
    // field.
    _pwd = code;
    if (NewCreatedTournamentWindowView* view = GetView())
        view->SetPwd(code);
}

void NewCreatedTournamentPresenter::OnGo()
{
    if (_pwd.empty() || _loading)
        return;
    _loading = true;
    if (NewCreatedTournamentWindowView* view = GetView())
        view->SetLoading(true);
    // The callbacks hold this Ref instead of a bare this, and stop tests it before touching a
    // member.
    Runtime::Ref<NewCreatedTournamentPresenter> self(this);
    // Shared by the success and failure callbacks. It ends the loading state and returns false
    // when the presenter is gone.
    const auto stop = [self]
    {
        if (!self)
            return false;
        self->_loading = false;
        if (NewCreatedTournamentWindowView* view = self->GetView())
            view->SetLoading(false);
        return true;
    };
    WebApi::TournamentsHttpHandler::GetTournamentWithSecret(
        _pwd,
        [self, stop](std::shared_ptr<Tournament> tournament)
        {
            // The call to stop comes first, so the button is released even when the tournament is
            // null.
            if (!stop() || !tournament)
                return;
            Runtime::Log::Info(TournamentTexts::JoinLogLine(*tournament));
            try
            {
                // The race goes first: an id that is not in the catalog throws here, and the
                // handler returns before the tournament is selected or the window opened.
                SelectedRace::Select(static_cast<int>(tournament->TrackId));
            }
            catch (const std::out_of_range&)
            {
                Runtime::Log::Error("Race id=" + std::to_string(tournament->TrackId) +
                                    " not found in catalog!");
                return;
            }
            SelectedTournament::Select(tournament);
            if (CustomRacePresenter* customRace = self->_customRacePresenter.Get())
                customRace->OpenWindow();
        },
        [stop] { stop(); });
}
