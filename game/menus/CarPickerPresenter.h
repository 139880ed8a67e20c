#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/menus/ICarDataSetter.h"
#include "game/menus/IProductListView.h"
#include "runtime/core/Event.h"

#include <memory>
#include <vector>

namespace Montaro::Models::Application
{
class GameDesignDatabase;
}

// One of the garage's pickers: shows what the design data offers for the car being customised and
// writes the player's choice into it at once.
class CarPickerPresenter : public Hollowpine::Core::Architecture::Presenter<IProductListView>,
                           public Hollowpine::Core::Architecture::IHasMemberTable,
                           public ICarDataSetter
{
public:
    void SetCarData(std::shared_ptr<Montaro::Models::Application::CarData> carData) override;
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    // For a scene without a container (the tests): the database the pickers read.
    void SetDatabase(std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> gdd)
    {
        _gdd = std::move(gdd);
    }

protected:
    void Initialize() override;
    void Deinitialize() override { _click.Reset(); }

    // The cells for the current car and which one is selected (-1 for none).
    virtual void Fill(std::vector<ProductCell>& cells, int& selected) = 0;
    virtual void Choose(int index) = 0;
    // Rebuilds the view's cells from the current car.
    void Refresh();

    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> _gdd; // injected
    std::shared_ptr<Montaro::Models::Application::CarData> _carData;

private:
    Runtime::ScopedSubscription _click;
};
