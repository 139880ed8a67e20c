/*
 * Publishes the garage in the container and reports completion a frame later. The injected
 * database is dereferenced when no stored garage is found, so injection and the database step must
 * come before Initialize.
 */
#include "game/startup/GarageBuilderEntry.h"

#include "game/core/architecture/InitializeRequire.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/GarageData.h"
#include "game/startup/GameDesignDatabaseBuilderEntry.h"

using namespace Hollowpine::Core::Architecture;
using Montaro::Models::Application::GarageData;

const MemberTable& GarageBuilderEntry::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<GarageBuilderEntry>({
        Field("_gdd", &GarageBuilderEntry::_gdd, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

const InitializeRequire* GarageBuilderEntry::GetInitializeRequire() const
{
    static const InitializeRequire table =
        InitializeRequire::Of<GarageBuilderEntry, GameDesignDatabaseBuilderEntry>();
    return &table;
}

void GarageBuilderEntry::Initialize()
{
    std::shared_ptr<GarageData> garage = GarageData::Load();
    if (!garage)
        garage = GarageData::CreateDefault(*_gdd);
    // Raised for a stored and a default garage alike, before the garage is in the container, so a
    // listener cannot count on finding it there.
    garage->InvokeSelectCarEvent();
    Container().Set(garage);
    StartRoutine(Build());
}

Runtime::Routine GarageBuilderEntry::Build()
{
    co_await Runtime::NextFrame();
    Initialized();
}
