/*
 * Carries a race from its countdown to the results window. StartCountdown runs a routine that ends
 * in Race::Start. When the checkpoint manager reports the finish, OnFinish stores the player's
 * time, finishes the race and queues the window. Initialize needs the injected manager, so
 * injection has to come first.
 */
#include "game/race/RaceController.h"

#include "game/models/application/UserProfile.h"
#include "runtime/core/Routine.h"

using namespace Hollowpine::Core::Architecture;

namespace
{
// Free functions holding their own references: a routine must not outlive what it touches.
Runtime::Routine Countdown(std::shared_ptr<Race> race)
{
    co_await Runtime::Wait(RaceController::CountdownDelay);
    for (int seconds = 3; seconds >= 1; --seconds)
    {
        race->Coundown(seconds);
        co_await Runtime::Wait(1.0f);
    }
    race->Start();
}

// The callback arrives by value, so the one set at the finish is the one called, even if
// OpenLeaderboardWindow changes during the wait.
Runtime::Routine OpenResultsLater(std::function<void()> open)
{
    co_await Runtime::Wait(RaceController::ResultsDelay);
    if (open)
        open();
}
} // namespace

const MemberTable& RaceController::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<RaceController>({
        Field("CheckPointsManager", &RaceController::_checkPointsManager, MemberAccess::Public,
              InjectAttribute()),
        Field("_race", &RaceController::_race, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void RaceController::Initialize()
{
    // The handler captures this, so Deinitialize drops the subscription to stop further calls.
    // Without a manager nothing is subscribed.
    if (CheckPointsManager* manager = _checkPointsManager.Get())
        _finishSubscription = manager->OnFinish.SubscribeScoped([this] { OnFinish(); });
}

void RaceController::Deinitialize()
{
    _finishSubscription.Reset();
}

void RaceController::StartCountdown()
{
    // A missing holder or race makes this a silent no-op.
    if (Runtime::Component* holder = _holder.Get(); holder && _race)
        holder->StartRoutine(Countdown(_race));
}

void RaceController::OnFinish()
{
    // The time is stored before Finish, so whatever reacts to the finish can already read it. If
    // the manager, player, driver or user is missing, the race still finishes, just without a
    // time.
    if (!_race)
        return;
    CheckPointsManager* manager = _checkPointsManager.Get();
    const std::shared_ptr<DriverRaceData>& player = _race->Player();
    if (manager && player && player->Driver && player->Driver->User)
        _race->SetDriverTime(player->Driver->User->Id, manager->GetRaceTime());
    _race->Finish();
    if (Runtime::Component* holder = _holder.Get())
        holder->StartRoutine(OpenResultsLater(OpenLeaderboardWindow));
}
