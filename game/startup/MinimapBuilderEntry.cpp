#include "game/startup/MinimapBuilderEntry.h"

#include "game/core/common/MontaroApp.h"
#include "game/models/application/Race.h"
#include "game/startup/PlayerCarBuilderEntry.h"

using namespace Hollowpine::Core::Architecture;

const InitializeRequire* MinimapBuilderEntry::GetInitializeRequire() const
{
    // The ghosts step joins these prerequisites when it is written.
    static const InitializeRequire table =
        InitializeRequire::Of<MinimapBuilderEntry, PlayerCarBuilderEntry>();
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
    MontaroApp* app = MontaroApp::Instance();
    auto race = app ? app->Get<Montaro::Models::Application::Race>("SelectedRace") : nullptr;
    Container().Set<int>(race ? race->Minimap : 0, "Minimap");
    co_await Runtime::NextFrame();
    Initialized();
}
