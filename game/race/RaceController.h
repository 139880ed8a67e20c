#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/Race.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <functional>
#include <memory>

// Runs the countdown and answers the finish of the level's checkpoint manager, through the Race.
// Its routines run on the holder, the scene component the race assembly gives it.
class RaceController : public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    static constexpr float CountdownDelay = 2.0f;
    static constexpr float ResultsDelay = 2.0f;

    explicit RaceController(Runtime::Component& coroutineHolder) : _holder(coroutineHolder) {}
    RaceController(const RaceController&) = delete;
    RaceController& operator=(const RaceController&) = delete;

    void Initialize();
    void Deinitialize();
    // Waits 2 s, counts 3, 2, 1 one second apart, then starts the race (scaled game time).
    void StartCountdown();

    // Opens the results window 2 s of game time after the finish. Until the race interface sets it,
    // the finish ends without a window.
    std::function<void()> OpenLeaderboardWindow;

    CheckPointsManager* GetCheckPointsManager() const { return _checkPointsManager.Get(); }
    const std::shared_ptr<Race>& GetRace() const { return _race; }

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    void OnFinish();

    Runtime::Ref<CheckPointsManager> _checkPointsManager; // injected
    std::shared_ptr<Race> _race;                          // injected
    Runtime::Ref<Runtime::Component> _holder;
    Runtime::ScopedSubscription _finishSubscription;
};
