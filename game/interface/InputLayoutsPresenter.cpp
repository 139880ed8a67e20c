/*
 * Feeds the index of the current control layout to the view, once at Initialize and again on each
 * change event.
 */
#include "game/interface/InputLayoutsPresenter.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& InputLayoutsPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<InputLayoutsPresenter>({
        Field("_userInputLayout", &InputLayoutsPresenter::_userInputLayout, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void InputLayoutsPresenter::Initialize()
{
    if (!_userInputLayout)
        return;
    // The event reports changes, so the layout already in force has to be fetched here.
    if (IInputLayoutsView* view = GetView())
        view->SetLayout(_userInputLayout->GetCurrent());
    _changed = _userInputLayout->OnLayoutChanged.SubscribeScoped(
        [this](int index)
        {
            // The view is looked up at each change, not captured.
            if (IInputLayoutsView* view = GetView())
                view->SetLayout(index);
        });
}
