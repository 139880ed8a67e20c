#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/GapView.h"
#include "game/interface/SplitTracker.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <memory>

class SettingsController;

// Shows the gap to the reference run for ShownSeconds at each checkpoint the player passes, in the
// palette the options choose at that moment.
class GapPresenter : public Hollowpine::Core::Architecture::Presenter<IGapView>,
                     public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    static constexpr float ShownSeconds = 2.0f;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Update() override;

    // The settings to read the palette from; by default the global container's.
    void SetSettings(std::shared_ptr<SettingsController> settings) { _settings = std::move(settings); }
    // Normally injected.
    void SetSplitTracker(SplitTracker& tracker) { _splitTracker = &tracker; }
    void OnSplit(size_t index);

protected:
    void Initialize() override;
    void Deinitialize() override { _split.Reset(); }

private:
    bool ColourBlind() const;

    Runtime::Ref<SplitTracker> _splitTracker; // injected
    std::shared_ptr<SettingsController> _settings;
    Runtime::ScopedSubscription _split;
    float _hideIn = -1.0f;
};
