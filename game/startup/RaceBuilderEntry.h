#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/Race.h"
#include "game/race/RaceController.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

#include <memory>

namespace Montaro::Models::Application
{
class Tournament;
}

// Creates the running race and its controller once the level is loaded, applying the tournament's
// lap count when it sets one.
class RaceBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    // Wired in the scene: the race has finished.
    Runtime::Event<> OnRaceFinished;

    void Initialize() override;
    void Deinitialize() override;
    // "Coundown" is the design's spelling; keep it.
    void StartCoundown();

    const std::shared_ptr<Race>& GetRace() const { return _race; }
    const std::shared_ptr<RaceController>& GetRaceController() const { return _raceController; }

    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    Runtime::Routine Build();

    std::shared_ptr<Montaro::Models::Application::Tournament> _tournament; // injected
    Runtime::Ref<CheckPointsManager> _checkpointsManager;                  // injected
    std::shared_ptr<RaceController> _raceController;
    std::shared_ptr<Race> _race;
    Runtime::ScopedSubscription _finishedSubscription;
};
