/*
 * Holds the subscription that links the checkpoint module to the title view; Deinitialize drops
 * it, because its callback captures this presenter.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/RaceLapTitleView.h"
#include "game/race/CarCheckpointsModule.h"

// Announces the next lap when the player's car crosses the finish line.
class RaceLapTitlePresenter : public Hollowpine::Core::Architecture::Presenter<IRaceLapTitleView>,
                              public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override { _reached.Reset(); }

private:
    Runtime::Ref<CarCheckpointsModule> _checkpointModule; // injected
    Runtime::ScopedSubscription _reached;
    // Counts the starting crossing too, so completed laps are one fewer than this.
    int _finishCrossings = 0;
};
