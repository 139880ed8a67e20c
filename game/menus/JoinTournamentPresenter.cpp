/*
 * Turns a typed code into a joined private tournament. A click raised by the view starts one web
 * request, and the loading flag blocks another until that request answers. A found tournament is
 * stored and the windows close; a missing one and a failed request both end in the same
 * invalid-code animation.
 */
#include "game/menus/JoinTournamentPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/menus/CreateTournamentPresenter.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/TournamentWindowPresenter.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "game/online/TournamentDBData.h"
#include "game/online/TournamentsHttpHandler.h"

using namespace Hollowpine::Core::Architecture;
using Montaro::Models::Application::Tournament;

const MemberTable& JoinTournamentPresenter::GetMemberTable() const
{
    using P = JoinTournamentPresenter;
    // Built once on the first call and shared by all instances. It holds member pointers, not
    // values, so one table can serve to fill the injected fields of any presenter of this type.
    static const MemberTable table = MemberTable::Of<P>({
        Field("_customRacePresenter", &P::_customRacePresenter, MemberAccess::Private, InjectAttribute()),
        Field("_createTournamentPresenter", &P::_createTournamentPresenter, MemberAccess::Private,
              InjectAttribute()),
        Field("_tournamentDB", &P::_tournamentDB, MemberAccess::Private, InjectAttribute()),
        Field("_userProfile", &P::_userProfile, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void JoinTournamentPresenter::Initialize()
{
    WindowPresenter::Initialize();
    // The handler captures this, so the subscription must not outlive the presenter; Deinitialize
    // drops it.
    if (JoinTournamentWindowView* view = GetView())
        _join = view->OnJoinTournamentClicked.SubscribeScoped([this](const std::string& pwd)
                                                              { OnJoinTournamentClicked(pwd); });
}

void JoinTournamentPresenter::Deinitialize()
{
    _join.Reset();
    WindowPresenter::Deinitialize();
}

void JoinTournamentPresenter::SetPwd(const std::string& code)
{
    // The code may be set before the window has been initialised, so that is attempted first.
    TryDoInitialize();
    if (JoinTournamentWindowView* view = GetView())
        view->SetPwd(code);
}

void JoinTournamentPresenter::SetLoading(bool loading)
{
    _loading = loading;
    if (JoinTournamentWindowView* view = GetView())
        view->SetLoading(loading);
}

void JoinTournamentPresenter::OnJoinTournamentClicked(const std::string& pwd)
{
    // The flag is checked here as well as on the Go button, so a click raised some other way while
    // a request is running still sends nothing.
    if (pwd.empty() || _loading)
        return;
    SetLoading(true);
    // The answer can come after the window's object is gone. The callbacks therefore hold a
    // reference they can test, not a bare this, and give up when it comes back null.
    Runtime::Ref<JoinTournamentPresenter> self(this);
    WebApi::TournamentsHttpHandler::GetTournamentWithSecret(
        pwd,
        [self](std::shared_ptr<Tournament> tournament)
        {
            JoinTournamentPresenter* presenter = self.Get();
            if (!presenter)
                return;
            // Cleared before anything else on both the success and the failure path; if it stayed
            // set, the guard at the top would ignore every later click.
            presenter->SetLoading(false);
            // A request can succeed and still bring no tournament. The window then stays open so
            // the player can correct the code.
            if (!tournament)
            {
                if (JoinTournamentWindowView* view = presenter->GetView())
                    view->PlayInvalid();
                return;
            }
            TournamentWindowPresenter::AddPrivateTournament(presenter->_tournamentDB.get(), tournament);
            // Each closes only when it is the focused window that may be closed.
            presenter->CloseWindow();
            if (CreateTournamentPresenter* create = presenter->_createTournamentPresenter.Get())
                create->CloseWindow();
        },
        [self]
        {
            JoinTournamentPresenter* presenter = self.Get();
            if (!presenter)
                return;
            presenter->SetLoading(false);
            if (JoinTournamentWindowView* view = presenter->GetView())
                view->PlayInvalid();
        });
}
