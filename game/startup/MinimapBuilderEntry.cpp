#include "game/startup/MinimapBuilderEntry.h"

#include "game/models/application/Race.h"
#include "game/online/SelectedRace.h"
#include "game/startup/GhostsBuilderEntry.h"
#include "game/startup/PlayerCarBuilderEntry.h"

using namespace Hollowpine::Core::Architecture;

const InitializeRequire* MinimapBuilderEntry::GetInitializeRequire() const
{
    static const InitializeRequire table =
        InitializeRequire::Of<MinimapBuilderEntry, GhostsBuilderEntry, PlayerCarBuilderEntry>();
    return &table;
}

const MemberTable& MinimapBuilderEntry::GetMemberTable() const
{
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
    // The car's minimap source (offset and rotation) is registered here once the car brings one.
    auto race = Montaro::Models::Application::SelectedRace::SelectedRaceData();
    Container().Set<int>(race ? race->Minimap : 0, "Minimap");
    co_await Runtime::NextFrame();
    Initialized();
}
