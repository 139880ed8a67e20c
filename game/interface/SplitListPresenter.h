#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/SplitListView.h"
#include "game/interface/SplitTracker.h"
#include "runtime/core/Event.h"

#include <memory>
#include <string>

class Race;
class SettingsController;

// Fills the results' split list when the race finishes, and again for a pass that comes after: the
// finish is called as the car reaches the line, its split a moment later, as it crosses.
class SplitListPresenter : public Hollowpine::Core::Architecture::Presenter<ISplitListView>,
                           public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void SetSettings(std::shared_ptr<SettingsController> settings) { _settings = std::move(settings); }
    // Normally injected.
    void SetSplitTracker(SplitTracker& tracker) { _splitTracker = &tracker; }
    void Refresh();

    // "Checkpoint 2" or "Lap 1".
    static std::string LabelText(size_t index, size_t gateCount);

protected:
    void Initialize() override;
    void Deinitialize() override
    {
        _finished.Reset();
        _split.Reset();
    }

private:
    Runtime::Ref<SplitTracker> _splitTracker; // injected
    std::shared_ptr<::Race> _race;            // injected
    std::shared_ptr<SettingsController> _settings;
    Runtime::ScopedSubscription _finished;
    Runtime::ScopedSubscription _split;
    bool _raceFinished = false;
};
