/*
 * Routes the home screen's buttons to other windows or to the race scene, and opens the welcome
 * window after a delay on the first start. Races are handed over through the shared
 * SelectedTournament and SelectedRace, which must be set before the scene loads or the custom race
 * window opens. A target that is not there makes its button do nothing further.
 */
#include "game/menus/MainMenuWindowPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/menus/CarCustomizationWindowPresenter.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/TournamentWindowPresenter.h"
#include "game/menus/WelcomeWindowView.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/race/RaceDataCatalogue.h"
#include "runtime/core/Log.h"
#include "runtime/platform/PlayerPrefs.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;
using Hollowpine::Core::UI::WindowManager;

const MemberTable& MainMenuWindowPresenter::GetMemberTable() const
{
    using P = MainMenuWindowPresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_carCustomizationPresenter", &P::_carCustomizationPresenter, MemberAccess::Private,
              InjectAttribute()),
        Field("_raceDataCatalogue", &P::_raceDataCatalogue, MemberAccess::Private, InjectAttribute()),
        Field("_customRacePresenter", &P::_customRacePresenter, MemberAccess::Private, InjectAttribute()),
        Field("_tournamentWindowPresenter", &P::_tournamentWindowPresenter, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void MainMenuWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    if (IMainMenuWindowView* view = GetView())
    {
        _quickRace = view->OnQuickRaceClicked.SubscribeScoped([this] { OnQuickRace(); });
        _customRace = view->OnCustomRaceClicked.SubscribeScoped([this] { OnCustomRace(); });
        _garage = view->OnGarageClicked.SubscribeScoped([this] { OnGarage(); });
        _tournaments = view->OnJoinTournamentClicked.SubscribeScoped([this] { OnJoinTournament(); });
    }
    Runtime::PlayerPrefs& store = Runtime::PlayerPrefs::Default();
    // A missing key reads as 0 and counts as not yet shown.
    if (store.GetInt(WelcomeShownKey, 0) != 1)
    {
        // The flag is stored before the window opens, not after. If the player leaves during the
        // delay, the welcome window does not come back on the next start.
        store.SetInt(WelcomeShownKey, 1);
        // A failed save is only logged, and the welcome window still opens in this run.
        if (auto saved = store.Save(); !saved)
            Runtime::Log::Warning("welcome window flag not saved: " + saved.Error());
        StartRoutine(OpenWelcomeLater());
    }
}

void MainMenuWindowPresenter::Deinitialize()
{
    _quickRace.Reset();
    _customRace.Reset();
    _garage.Reset();
    _tournaments.Reset();
    WindowPresenter::Deinitialize();
}

Runtime::Routine MainMenuWindowPresenter::OpenWelcomeLater()
{
    co_await Runtime::Wait(WelcomeDelay);
    // The manager is looked up after the wait, because it may have gone in the meantime.
    if (WindowManager* manager = WindowManager::Instance())
        manager->OpenWindow<WelcomeWindowView>();
}

void MainMenuWindowPresenter::OnQuickRace()
{
    if (!_raceDataCatalogue)
        return;
    // Empty when there is no race to give; returning here leaves the current selection untouched.
    std::optional<RaceDataCatalogue::RaceRecord> race = _raceDataCatalogue->GetRandomRace();
    if (!race)
        return;
    // A quick race counts for the global tournament, so one picked earlier must not carry over
    // into it.
    SelectedTournament::SelectGlobal();
    // The record is copied into a shared object of its own, so the selection doesn't depend on
    // this local variable.
    SelectedRace::Select(std::make_shared<RaceDataCatalogue::RaceRecord>(*race));
    // Calling an empty std::function throws, hence the test.
    if (_loadGameScene)
        _loadGameScene();
}

void MainMenuWindowPresenter::OnCustomRace()
{
    // The custom race window starts from the global tournament and a random race, replacing
    // whatever was selected before. Both are set before it opens so that it can read them.
    SelectedTournament::SelectGlobal();
    SelectedRace::SelectRandom();
    if (CustomRacePresenter* customRace = _customRacePresenter.Get())
        customRace->OpenWindow();
}

void MainMenuWindowPresenter::OnGarage()
{
    if (_carCustomizationPresenter)
        _carCustomizationPresenter->OpenWindow();
}

void MainMenuWindowPresenter::OnJoinTournament()
{
    if (TournamentWindowPresenter* tournaments = _tournamentWindowPresenter.Get())
        tournaments->OpenWindow();
}
