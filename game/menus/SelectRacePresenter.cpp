/*
 * Fills a list with the catalogue's races and turns a click on a cell into the selected race.
 * Initialize keeps its own copy of the races and builds the cells in the same order, so a clicked
 * index finds its race in that copy. A click sets the tournament and race selections first, then
 * raises the event and closes the window.
 */
#include "game/menus/SelectRacePresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/menus/IProductListView.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/race/RaceDataCatalogue.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& SelectRacePresenter::GetMemberTable() const
{
    using P = SelectRacePresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_raceDataCatalogue", &P::_raceDataCatalogue, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

void SelectRacePresenter::Initialize()
{
    WindowPresenter::Initialize();
    SelectRaceWindowView* view = GetView();
    IProductListView* list = view ? view->ProductList() : nullptr;
    // Without a list or a catalogue the window stays open but empty, and no click is subscribed.
    if (!list || !_raceDataCatalogue)
        return;
    _racesData = _raceDataCatalogue->GetAllRaces();
    std::vector<ProductCell> cells;
    for (const Race& race : _racesData)
        cells.push_back({race.Name, std::nullopt, "Track" + std::to_string(race.ID)});
    list->SetCells(cells, -1);
    _clicked = list->OnCellClicked.SubscribeScoped([this](int index) { OnCellClicked(index); });
}

// Ends the click subscription before the base class takes the window down.
void SelectRacePresenter::Deinitialize()
{
    _clicked.Reset();
    WindowPresenter::Deinitialize();
}

void SelectRacePresenter::OnCellClicked(int index)
{
    if (index < 0 || index >= static_cast<int>(_racesData.size()))
        return;
    const Race& race = _racesData[static_cast<size_t>(index)];
    SelectedTournament::SelectGlobal();
    // The selection gets its own copy, so it does not depend on _racesData, which the next
    // Initialize overwrites.
    SelectedRace::Select(std::make_shared<Race>(race));
    OnSelectedRace.Raise(race);
    CloseWindow();
}
