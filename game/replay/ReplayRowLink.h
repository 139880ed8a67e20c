#pragma once

#include "game/interface/windows/LeaderboardEntryView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"

#include <cstdint>
#include <functional>
#include <memory>

// A leaderboard row's replay button: shown while the row's driver has a run to replay, and opening
// the viewer on it when pressed.
class ReplayRowLink : public Runtime::Component
{
public:
    using HasRun = std::function<bool(const LeaderboardEntryData&)>;
    using Open = std::function<void(const LeaderboardEntryData&)>;

    void SetUp(LeaderboardEntryView& row, Runtime::UI::Button& button, HasRun hasRun, Open open);
    void Show(const LeaderboardEntryData& entry);

    void OnDestroy() override { _subscription = {}; }

private:
    Runtime::Ref<Runtime::UI::Button> _button;
    HasRun _hasRun;
    Open _open;
    LeaderboardEntryData _entry;
    Runtime::ScopedSubscription _subscription;
};
