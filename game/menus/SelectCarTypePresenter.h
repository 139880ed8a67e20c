/*
 * Presents a picker whose result travels back by callback instead of a return value. Show receives
 * the callback, and a click in the list comes back as a row index for OnCarTypeSelected.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/SelectCarTypeView.h"
#include "runtime/core/Event.h"

#include <functional>
#include <memory>

namespace Montaro::Models::Application
{
class GameDesignDatabase;
struct Car;
} // namespace Montaro::Models::Application

// Lists the car types; the chosen one goes to the callback of Show and the window closes.
class SelectCarTypePresenter : public Hollowpine::Core::UI::WindowPresenter<SelectCarTypeView>,
                               public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    using CarTypeSelected = std::function<void(const Montaro::Models::Application::Car&)>;

    // The callback is taken by value, so the caller's own function object need not outlive the
    // call.
    void Show(CarTypeSelected callback);

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnCarTypeSelected(int index);

    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> _gdd; // injected
    CarTypeSelected _carTypeSelected;
    // Holds the click handler for as long as it lives; resetting or destroying it ends the
    // subscription.
    Runtime::ScopedSubscription _click;
};
