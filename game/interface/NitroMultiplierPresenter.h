#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/NitroMultiplierView.h"
#include "game/vehicle/nitro/CarNitroModule.h"

// The nitro module's fill multiplier every frame, and its claims and resets as they happen.
class NitroMultiplierPresenter : public Hollowpine::Core::Architecture::Presenter<INitroMultiplierView>,
                                 public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Update() override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    Runtime::Ref<CarNitroModule> _nitroModule; // injected
    Runtime::ScopedSubscription _claimed;
    Runtime::ScopedSubscription _reseted;
    bool _running = false;
};
