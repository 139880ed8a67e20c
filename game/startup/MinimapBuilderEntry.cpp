/*
 * Connects the car's minimap source with the track's centre and registers the result for the map.
 * The two injected transforms come from earlier steps, and Initialize only starts Build, which
 * does the work at once and reports Initialized a frame later.
 */
#include "game/startup/MinimapBuilderEntry.h"

#include "game/models/application/Race.h"
#include "game/online/SelectedRace.h"
#include "game/startup/GhostsBuilderEntry.h"
#include "game/startup/PlayerCarBuilderEntry.h"
#include "game/vehicle/graphics/CarMinimapSource.h"
#include "runtime/core/GameObject.h"

using namespace Hollowpine::Core::Architecture;

const InitializeRequire* MinimapBuilderEntry::GetInitializeRequire() const
{
    static const InitializeRequire table =
        InitializeRequire::Of<MinimapBuilderEntry, GhostsBuilderEntry, PlayerCarBuilderEntry>();
    return &table;
}

const MemberTable& MinimapBuilderEntry::GetMemberTable() const
{
    // These ids must match the ones PlayerCarBuilderEntry and LevelBuilderEntry register their
    // transforms under.
    static const MemberTable table = MemberTable::Of<MinimapBuilderEntry>({
        Field("_playerTransform", &MinimapBuilderEntry::_playerTransform, MemberAccess::Private,
              InjectAttribute("Player")),
        Field("_minimapCenter", &MinimapBuilderEntry::_minimapCenter, MemberAccess::Private,
              InjectAttribute("MinimapCenter")),
    });
    return table;
}

void MinimapBuilderEntry::Initialize()
{
    StartRoutine(Build());
}

Runtime::Routine MinimapBuilderEntry::Build()
{
    // A car without a minimap source leaves the map still (registered as none).
    CarMinimapSource* source =
        _playerTransform ? _playerTransform->GetGameObject().GetComponent<CarMinimapSource>() : nullptr;
    // The centre can be null here, since LevelBuilderEntry registers a null transform when the
    // track has no MinimapCenter object.
    if (source)
        source->SetWorldMinimapZeroPoint(_minimapCenter.Get());
    // One object answers for both interfaces, so offset and rotation come from the same car.
    Container().Set<IMinimapOffsetSource>(source);
    Container().Set<IMinimapRotationSource>(source);
    auto race = Montaro::Models::Application::SelectedRace::SelectedRaceData();
    Container().Set<int>(race ? race->Minimap : 0, "Minimap");
    co_await Runtime::NextFrame();
    Initialized();
}
