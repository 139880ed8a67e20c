#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "game/menus/CustomRacePresenter.h"
#include "runtime/core/Ref.h"

// The menu's tournaments: loads the player's local tournament store into the scene container and
// registers the custom race window under ICustomRaceWindow, where tournament links find it.
// Runs before the interface is assembled, whose presenters take the store.
class TournamentsBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    void SetCustomRaceWindow(CustomRacePresenter* presenter) { _customRacePresenter = presenter; }

    void Initialize() override;
    void Deinitialize() override { Deinitialized(); }

private:
    Runtime::Ref<CustomRacePresenter> _customRacePresenter; // set on the scene object
};
