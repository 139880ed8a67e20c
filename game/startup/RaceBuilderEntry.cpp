/*
 * Sets up the race of a level in two stages. Initialize only starts the Build routine; after a
 * frame's wait, that passes on the tournament's lap count, creates the race and its controller,
 * registers both in the container and reports completion through Initialized(). The race's finish
 * event is relayed to OnRaceFinished. Until Build is past its wait, both getters return null and
 * StartCoundown does nothing.
 */
#include "game/startup/RaceBuilderEntry.h"

#include "game/core/architecture/DI.h"
#include "game/models/application/Tournament.h"
#include "game/startup/ILevelBuilderEntry.h"

using namespace Hollowpine::Core::Architecture;

const InitializeRequire* RaceBuilderEntry::GetInitializeRequire() const
{
    static const InitializeRequire table = InitializeRequire::Of<RaceBuilderEntry, ILevelBuilderEntry>();
    return &table;
}

const MemberTable& RaceBuilderEntry::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<RaceBuilderEntry>({
        Field("_tournament", &RaceBuilderEntry::_tournament, MemberAccess::Private, InjectAttribute()),
        Field("_checkpointsManager", &RaceBuilderEntry::_checkpointsManager, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void RaceBuilderEntry::Initialize()
{
    StartRoutine(Build());
}

Runtime::Routine RaceBuilderEntry::Build()
{
    co_await Runtime::NextFrame();
    // With no manager, no tournament or a lap count of 0, the manager is left as it is, without a
    // restart.
    if (CheckPointsManager* manager = _checkpointsManager.Get();
        manager && _tournament && _tournament->LapCount != 0)
    {
        manager->SetLapCount(static_cast<int>(_tournament->LapCount));
        manager->Restart();
    }
    _raceController = std::make_shared<RaceController>(*this);
    _race = std::make_shared<Race>();
    _finishedSubscription = _race->OnFinished.SubscribeScoped([this] { OnRaceFinished.Raise(); });
    Container().Set(_raceController);
    Container().Set(_race);
    // Injection comes after both registrations, so the race can already be found in the container,
    // and before Initialize, which may then use the injected members.
    DI::Inject(*_raceController, Container());
    _raceController->Initialize();
    Initialized();
}

void RaceBuilderEntry::Deinitialize()
{
    _finishedSubscription.Reset();
    if (_raceController)
        _raceController->Deinitialize();
}

void RaceBuilderEntry::StartCoundown()
{
    if (_raceController)
        _raceController->StartCountdown();
}
