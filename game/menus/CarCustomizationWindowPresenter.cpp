/*
 * Connects the garage to the window view. A selection event and the window becoming active both
 * run ShowSelectedCar, which hands the selected car and the player's avatar to the view;
 * deactivation saves the garage. The subscriptions made in Initialize call back into this object
 * until Deinitialize drops them.
 */
#include "game/menus/CarCustomizationWindowPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/models/application/GarageData.h"
#include "game/models/application/UserProfile.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& CarCustomizationWindowPresenter::GetMemberTable() const
{
    using P = CarCustomizationWindowPresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_gdd", &P::_gdd, MemberAccess::Private, InjectAttribute()),
        Field("_garage", &P::_garage, MemberAccess::Private, InjectAttribute()),
        Field("_userProfile", &P::_userProfile, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void CarCustomizationWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    CarCustomizationWindowView* view = GetView();
    if (!view || !_garage)
        return;
    // Must be set before the first ShowSelectedCar, because the view's tab update returns early
    // without the database.
    view->GDD = _gdd;
    _carSelected =
        _garage->OnCarSelected.SubscribeScoped([this](int, std::shared_ptr<CarData>) { ShowSelectedCar(); });
    _shown = view->OnSetActive.SubscribeScoped(
        [this](View&, const SetActiveEventArgs& args)
        {
            if (args.Active)
            {
                // The car goes first: SetCar updates which tabs are interactable, and SelectTab
                // ignores one that is not.
                ShowSelectedCar();
                if (CarCustomizationWindowView* v = GetView())
                    v->SelectTab(CarCustomization::MainTab::Body);
            }
            else if (_garage)
                _garage->Save();
        });
    // Covers a car that was selected before these subscriptions existed.
    ShowSelectedCar();
}

void CarCustomizationWindowPresenter::Deinitialize()
{
    _carSelected.Reset();
    _shown.Reset();
    WindowPresenter::Deinitialize();
}

void CarCustomizationWindowPresenter::ShowSelectedCar()
{
    CarCustomizationWindowView* view = GetView();
    if (!view || !_garage)
        return;
    _selectedCarData = _garage->GetSelectedCar();
    view->SetCar(_selectedCarData, _userProfile ? _userProfile->Avatar : nullptr);
}
