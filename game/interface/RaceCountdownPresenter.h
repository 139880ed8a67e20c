#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/RaceCountdownView.h"
#include "game/race/Race.h"

#include <memory>

// Shows the race's countdown ticks, then "GO!" for one second.
class RaceCountdownPresenter : public Hollowpine::Core::Architecture::Presenter<IRaceCountdownView>,
                               public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    static constexpr float GoSeconds = 1.0f;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void Update() override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void ShowView(bool shown);

    std::shared_ptr<::Race> Race; // injected
    Runtime::ScopedSubscription _countdown;
    Runtime::ScopedSubscription _started;
    // Game seconds left until "GO!" goes; below 0 when nothing is pending.
    float _hideIn = -1.0f;
};
