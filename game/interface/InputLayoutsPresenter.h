#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/interface/InputLayoutsView.h"
#include "game/interface/UserInputLayout.h"

#include <memory>

// Shows the player's chosen control layout and follows its changes; CycleLayout is the layout
// button's action.
class InputLayoutsPresenter : public Hollowpine::Core::Architecture::Presenter<IInputLayoutsView>,
                              public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    void CycleLayout()
    {
        if (_userInputLayout)
            _userInputLayout->CycleLayout();
    }

protected:
    void Initialize() override;
    void Deinitialize() override { _changed.Reset(); }

private:
    std::shared_ptr<UserInputLayout> _userInputLayout; // injected
    Runtime::ScopedSubscription _changed;
};
