/*
 * Declares the presenter between the garage data and its window. Injected pointers supply the
 * data, scoped subscriptions report selection and visibility changes, and one private method
 * pushes the car to the view.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/CarCustomizationWindowView.h"
#include "runtime/core/Event.h"

#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/GarageData.h"
#include "game/models/application/UserProfile.h"
#include <memory>

namespace Montaro::Models::Application
{
class GarageData;
class UserProfile;
} // namespace Montaro::Models::Application

// The garage's logic: shows the selected car, follows the garage's selection, and saves the garage
// when the window hides.
class CarCustomizationWindowPresenter
    : public Hollowpine::Core::UI::WindowPresenter<CarCustomizationWindowView>,
      public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    // Exposes the private injected fields by name and member pointer.
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void ShowSelectedCar();

    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> _gdd;  // injected
    std::shared_ptr<Montaro::Models::Application::GarageData> _garage;       // injected
    std::shared_ptr<Montaro::Models::Application::UserProfile> _userProfile; // injected
    // Refreshed by ShowSelectedCar just before the car goes to the view.
    std::shared_ptr<Montaro::Models::Application::CarData> _selectedCarData;
    // Both callbacks capture this, so Deinitialize resets them before it calls the base class.
    Runtime::ScopedSubscription _carSelected, _shown;
};
