#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/ExtendedRaceDataView.h"
#include "game/menus/RaceDataPresenter.h"
#include "runtime/core/Ref.h"

#include <memory>

namespace Montaro::Models::Application
{
struct Race;
class Tournament;
} // namespace Montaro::Models::Application

// A race card with the tournament it is raced in: the race through its race card, the tournament's
// owner, name and status (the time left while it runs) beside it.
class ExtendedRaceDataPresenter : public Hollowpine::Core::Architecture::Presenter<IExtendedRaceDataView>
{
public:
    // Set on the scene object; the avatar badge is optional.
    void SetParts(RaceDataPresenter* race, AvatarPresenter* avatar);

    void SetRace(const Montaro::Models::Application::Race& race);
    // None hides the tournament part.
    void SetTournament(const std::shared_ptr<Montaro::Models::Application::Tournament>& tournament);

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Runtime::Ref<RaceDataPresenter> _raceDataPresenter;
    Runtime::Ref<AvatarPresenter> _avatarPresenter;
};
