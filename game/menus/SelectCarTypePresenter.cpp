/*
 * Lets the user pick a car and hands it to the callback given to Show. The list is filled in the
 * order of the database, and a clicked index is counted off in that same order, so Cars must not
 * change while the window is open.
 */
#include "game/menus/SelectCarTypePresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/models/application/GameDesignDatabase.h"

#include <vector>

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& SelectCarTypePresenter::GetMemberTable() const
{
    using P = SelectCarTypePresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_gdd", &P::_gdd, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void SelectCarTypePresenter::Initialize()
{
    WindowPresenter::Initialize();
    if (SelectCarTypeView* view = GetView())
        if (ProductListController* list = view->ProductList())
            _click = list->OnCellClicked.SubscribeScoped([this](int index) { OnCarTypeSelected(index); });
}

void SelectCarTypePresenter::Deinitialize()
{
    _click.Reset();
    WindowPresenter::Deinitialize();
}

void SelectCarTypePresenter::Show(CarTypeSelected callback)
{
    TryDoInitialize();
    // Replaces the callback of any earlier Show.
    _carTypeSelected = std::move(callback);
    SelectCarTypeView* view = GetView();
    if (view && view->ProductList() && _gdd)
    {
        std::vector<ProductCell> cells;
        for (const auto& entry : _gdd->Cars)
            cells.push_back(ProductCell{entry.second.Name, std::nullopt, entry.second.Name});
        // The -1 means that no car starts out selected.
        view->ProductList()->SetCells(cells, -1);
    }
    OpenWindow();
}

void SelectCarTypePresenter::OnCarTypeSelected(int index)
{
    if (!_gdd || index < 0 || index >= static_cast<int>(_gdd->Cars.Count()))
        return;
    const Car& car = (_gdd->Cars.begin() + index)->second;
    // Runs while the window is still open. The car is a reference into the database, not a copy
    // made for the callback.
    if (_carTypeSelected)
        _carTypeSelected(car);
    CloseWindow();
}
