#pragma once

#include "game/core/architecture/View.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

class ITournamentEntryView
{
public:
    virtual ~ITournamentEntryView() = default;
    virtual void SetLeaveShown(bool shown) = 0;

    Runtime::Event<> OnClick;
    Runtime::Event<> OnRemove;
};

// A tournament card of the lists: tapping it joins, its leave button (private entries) leaves.
class TournamentEntryView : public Hollowpine::Core::Architecture::View, public ITournamentEntryView
{
public:
    void SetLeaveButton(Runtime::GameObject* leave) { _leaveButton = leave; }
    void SetLeaveShown(bool shown) override;

    void UI_Click() { OnClick.Raise(); }
    void UI_Remove() { OnRemove.Raise(); }

private:
    Runtime::Ref<Runtime::GameObject> _leaveButton;
};
