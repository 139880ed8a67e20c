/*
 * Passes the nitro module's state to the multiplier view in two ways: Update polls the multiplier
 * and its progress, while claims and resets arrive through subscriptions made in Initialize.
 * Deinitialize stops both.
 */
#include "game/interface/NitroMultiplierPresenter.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& NitroMultiplierPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<NitroMultiplierPresenter>({
        Field("_nitroModule", &NitroMultiplierPresenter::_nitroModule, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void NitroMultiplierPresenter::Initialize()
{
    _running = true;
    CarNitroModule* nitro = _nitroModule.Get();
    if (!nitro)
        return;
    // The handlers capture this, so the subscription is kept in a member and released in
    // Deinitialize.
    _claimed = nitro->OnNitroClaimed.SubscribeScoped(
        [this](float amount)
        {
            if (INitroMultiplierView* view = GetView())
                view->ShowNitroIncrement(amount);
        });
    _reseted = nitro->OnNitroMultiplierReseted.SubscribeScoped(
        [this]
        {
            if (INitroMultiplierView* view = GetView())
                view->ResetMultiplier();
        });
}

void NitroMultiplierPresenter::Deinitialize()
{
    _running = false;
    _claimed.Reset();
    _reseted.Reset();
}

void NitroMultiplierPresenter::Update()
{
    CarNitroModule* nitro = _nitroModule.Get();
    INitroMultiplierView* view = GetView();
    if (!_running || !nitro || !view)
        return;
    // The number must go first, since NitroMultiplierView adds the progress to its stored number:
    // going from 2 to 3 with progress 0.1, the reverse order would aim at 2.1 instead of 3.1.
    view->SetValue(nitro->FillMultiplier());
    view->SetProgress(nitro->FillMultiplierProgress());
}
