#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/interface/windows/LeaderboardEntryView.h"

// Puts one entry into its row; a recycled row simply gets the next entry.
class LeaderboardEntryPresenter : public Hollowpine::Core::Architecture::Presenter<ILeaderboardEntryView>
{
public:
    void SetData(const LeaderboardEntryData& entry)
    {
        TryDoInitialize();
        if (ILeaderboardEntryView* view = GetView())
            view->SetData(entry);
    }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
