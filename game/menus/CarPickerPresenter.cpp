/*
 * Runs the cycle the pickers share: a click goes to the subclass's Choose, then Refresh asks Fill
 * for new cells and gives them to the view. Refresh does nothing until view, car and database are
 * all present, so it can be called at any stage of setup.
 */
#include "game/menus/CarPickerPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& CarPickerPresenter::GetMemberTable() const
{
    using P = CarPickerPresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_gdd", &P::_gdd, MemberAccess::Protected, InjectAttribute()),
    });
    return table;
}

void CarPickerPresenter::Initialize()
{
    if (IProductListView* view = GetView())
        _click = view->OnCellClicked.SubscribeScoped(
            [this](int index)
            {
                // The pickers' Choose methods dereference these pointers without checks of their
                // own.
                if (!_carData || !_gdd)
                    return;
                Choose(index);
                Refresh();
            });
    Refresh();
}

void CarPickerPresenter::SetCarData(std::shared_ptr<Montaro::Models::Application::CarData> carData)
{
    // The window hands cars to inactive pickers too, so initialisation is attempted before the car
    // is stored.
    TryDoInitialize();
    _carData = std::move(carData);
    Refresh();
}

void CarPickerPresenter::Refresh()
{
    IProductListView* view = GetView();
    if (!view || !_carData || !_gdd)
        return;
    std::vector<ProductCell> cells;
    int selected = -1;
    Fill(cells, selected);
    view->SetCells(cells, selected);
}
