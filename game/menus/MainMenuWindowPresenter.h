/*
 * Declares the home screen's presenter. Its collaborators arrive by injection through the member
 * table, while the scene loader is handed over as a plain function, which keeps this class free of
 * scene handling. Button handlers live as long as their scoped subscriptions, from Initialize to
 * Deinitialize.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/IMainMenuWindowView.h"
#include "game/menus/TournamentWindowPresenter.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

#include "game/menus/CarCustomizationWindowPresenter.h"
#include <functional>
#include <memory>

// A forward declaration is enough, as the class is only held through a shared_ptr here.
class RaceDataCatalogue;

// The home screen's logic: the welcome window on the first start, and where each button leads.
class MainMenuWindowPresenter : public Hollowpine::Core::UI::WindowPresenter<IMainMenuWindowView>,
                                public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    // Key of the saved flag; changing it would show the welcome window once more to players who
    // have already seen it.
    static constexpr const char* WelcomeShownKey = "welcome_window_shown";
    static constexpr float WelcomeDelay = 2.0f;

    // Loads the race scene (set on the scene object).
    void SetLoadGameScene(std::function<void()> load) { _loadGameScene = std::move(load); }

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnQuickRace();
    void OnCustomRace();
    void OnGarage();
    void OnJoinTournament();
    Runtime::Routine OpenWelcomeLater();

    Runtime::Ref<CarCustomizationWindowPresenter> _carCustomizationPresenter; // injected
    std::shared_ptr<RaceDataCatalogue> _raceDataCatalogue;                    // injected
    Runtime::Ref<CustomRacePresenter> _customRacePresenter;                   // injected
    Runtime::Ref<TournamentWindowPresenter> _tournamentWindowPresenter;       // injected
    // May be empty; a quick race then sets the selection but loads nothing.
    std::function<void()> _loadGameScene;
    // One for each button. Their handlers capture this, so they are reset before the base class
    // shuts down.
    Runtime::ScopedSubscription _quickRace, _customRace, _garage, _tournaments;
};
