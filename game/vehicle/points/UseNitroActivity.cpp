/*
 * Scores an activity each time the car's nitro module raises OnNitroActivated. The module
 * reference is filled through the member table, so injection must come before Initialize.
 */
#include "game/vehicle/points/UseNitroActivity.h"

using Hollowpine::Core::Architecture::Field;
using Hollowpine::Core::Architecture::InjectAttribute;
using Hollowpine::Core::Architecture::MemberAccess;
using Hollowpine::Core::Architecture::MemberTable;

const MemberTable& UseNitroActivity::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<UseNitroActivity>({
        Field("_nitroModule", &UseNitroActivity::_nitroModule, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void UseNitroActivity::Initialize()
{
    // With no nitro module the subscription stays empty and boosts score nothing.
    if (CarNitroModule* nitro = _nitroModule.Get())
        _nitroActivated =
            nitro->OnNitroActivated.SubscribeScoped([this] { ActivityStart(static_cast<float>(Points())); });
}

void UseNitroActivity::Deinitialize()
{
    _nitroActivated.Reset();
}
