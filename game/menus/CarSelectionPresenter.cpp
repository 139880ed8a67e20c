/*
 * Shows the garage's cars as cells and turns clicks into garage changes. The view is updated from
 * the garage's events: a selection event moves the highlight, while adding or removing a car
 * rebuilds the list. Cell positions equal garage slots, with the optional add cell after the last
 * car. Reload reads the garage without a check, so it relies on Initialize having found one.
 */
#include "game/menus/CarSelectionPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/menus/SelectCarTypePresenter.h"
#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/GarageData.h"

#include <string>
#include <vector>

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& CarSelectionPresenter::GetMemberTable() const
{
    using P = CarSelectionPresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_garage", &P::_garage, MemberAccess::Private, InjectAttribute()),
        Field("_gdd", &P::_gdd, MemberAccess::Private, InjectAttribute()),
        Field("_selectCarTypePresenter", &P::_selectCarTypePresenter, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void CarSelectionPresenter::Initialize()
{
    IProductListView* view = GetView();
    if (!view || !_garage)
        return;
    _click = view->OnCellClicked.SubscribeScoped([this](int index) { OnCellClicked(index); });
    _selected = _garage->OnCarSelected.SubscribeScoped(
        [this](int index, std::shared_ptr<CarData>)
        {
            if (IProductListView* v = GetView())
                v->SetSelected(index);
        });
    _added = _garage->OnCarAdded.SubscribeScoped([this](int, std::shared_ptr<CarData>) { Reload(); });
    _removed = _garage->OnCarRemoved.SubscribeScoped([this](int, std::shared_ptr<CarData>) { Reload(); });
    // The events above report later changes, so the cars already owned are loaded here.
    Reload();
}

void CarSelectionPresenter::Deinitialize()
{
    _click.Reset();
    _selected.Reset();
    _added.Reset();
    _removed.Reset();
}

void CarSelectionPresenter::Reload()
{
    IProductListView* view = GetView();
    if (!view)
        return;
    std::vector<ProductCell> cells;
    for (size_t i = 0; i < _garage->Cars().size(); ++i)
    {
        const CarData& car = *_garage->Cars()[i];
        std::string label = car.Name;
        // The car's own name wins. An empty one falls back to the type's name, and stays empty if
        // the database or the type is missing.
        if (label.empty() && _gdd)
            if (const Car* type = _gdd->Cars.Find(car.CarID))
                label = type->Name;
        cells.push_back(ProductCell{label, std::nullopt, "Car " + std::to_string(i + 1)});
    }
    if (_newCarButtonActive)
        cells.push_back(ProductCell{"+ Add car", std::nullopt, NewCarCellName});
    view->SetCells(cells, _garage->SelectedSlot());
}

void CarSelectionPresenter::OnCellClicked(int index)
{
    const int cars = static_cast<int>(_garage->Cars().size());
    // With 3 cars, indexes 0 to 2 select a slot, and index 3, the add cell, goes on to the choice
    // of type.
    if (index < cars)
    {
        _garage->SetSelectedSlot(index);
        return;
    }
    if (!_selectCarTypePresenter)
        return;
    // The callback holds its own shared pointer to the garage and does not capture this presenter,
    // so it does not depend on the presenter still existing when a type is picked.
    _selectCarTypePresenter->Show(
        [garage = _garage](const Car& type)
        {
            const int added = garage->AddCar(type);
            // The slot comes from AddCar, so the car has to be added before it can be selected.
            garage->SetSelectedSlot(added);
        });
}
