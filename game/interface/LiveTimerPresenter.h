#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/LiveTimerView.h"
#include "game/race/CheckPointsManager.h"

// Shows the level's race clock and, in races of more than one lap, the current lap, every frame.
class LiveTimerPresenter : public Hollowpine::Core::Architecture::Presenter<ILiveTimerView>,
                           public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Update() override;
    // One frame's refresh, also what Update does while initialised.
    void Refresh();

protected:
    void Initialize() override { _running = true; }
    void Deinitialize() override { _running = false; }

private:
    Runtime::Ref<CheckPointsManager> checkPointsManager; // injected
    bool _running = false;
};
