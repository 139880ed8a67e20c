/*
 * Declares a list presenter whose cells mirror the garage's slots. Clicks enter through
 * OnCellClicked; the first load and changes to the set of cars go through Reload, which takes a
 * name from the design data where a car has none.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/menus/IProductListView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include "game/menus/SelectCarTypePresenter.h"
#include <memory>

namespace Montaro::Models::Application
{
class GarageData;
class GameDesignDatabase;
} // namespace Montaro::Models::Application

// The garage's car list: one cell per owned car, then the new-car cell.
class CarSelectionPresenter : public Hollowpine::Core::Architecture::Presenter<IProductListView>,
                              public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    // Passed as the add cell's last value, apart from its "+ Add car" label.
    static constexpr const char* NewCarCellName = "AddCar";

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void Reload();
    void OnCellClicked(int index);

    std::shared_ptr<Montaro::Models::Application::GarageData> _garage;      // injected
    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> _gdd; // injected
    Runtime::Ref<SelectCarTypePresenter> _selectCarTypePresenter;           // injected
    // When false, Reload leaves out the add cell and the list ends at the last car.
    bool _newCarButtonActive = true;
    // Their callbacks capture this, so Deinitialize resets all four.
    Runtime::ScopedSubscription _click, _selected, _added, _removed;
};
