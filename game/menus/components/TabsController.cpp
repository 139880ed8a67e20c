/*
 * Runs a strip of tabs through a list of references and one selected index. Init numbers the tabs,
 * sets each one's starting state and listens for clicks; a click then passes through SelectTab
 * before it is reported.
 */
#include "game/menus/components/TabsController.h"

void TabsController::Awake()
{
    _awake = true;
    if (_tabItems.empty())
        Reset();
    Init();
}

void TabsController::SetTabs(std::vector<Runtime::Ref<TabItem>> tabs, int selected)
{
    _tabItems = std::move(tabs);
    _selectedTabIndex = selected;
    if (_awake)
        Init();
}

void TabsController::Reset()
{
    _tabItems.clear();
    for (TabItem* item : GetComponentsInChildren<TabItem>(true))
        _tabItems.emplace_back(item);
}

void TabsController::Init()
{
    // Drops the old subscriptions first; otherwise a second Init on the same tabs would handle
    // each click twice.
    _clicks.clear();
    for (size_t i = 0; i < _tabItems.size(); ++i)
    {
        TabItem* item = _tabItems[i].Get();
        if (!item)
            continue;
        const int index = static_cast<int>(i);
        item->TabIndex = index;
        if (index == _selectedTabIndex)
            item->Select();
        else
            item->Deselect();
        _clicks.push_back(item->OnTabClick.SubscribeScoped([this](int tab) { TabClicked(tab); }));
    }
}

TabItem* TabsController::Item(int index) const
{
    if (index < 0 || index >= static_cast<int>(_tabItems.size()))
        return nullptr;
    return _tabItems[static_cast<size_t>(index)].Get();
}

void TabsController::SelectTab(int index)
{
    TabItem* item = Item(index);
    if (!item || !item->IsInteractible())
        return;
    // The old tab is deselected before the new one is selected, so choosing the current tab again
    // leaves it shown.
    if (TabItem* current = Item(_selectedTabIndex))
        current->Deselect();
    _selectedTabIndex = index;
    item->Select();
}

void TabsController::TabClicked(int index)
{
    // Selection comes first, so listeners that ask for the selected tab already see the result.
    SelectTab(index);
    OnTabSelected.Raise(index);
}

void TabsController::SetTabInteractible(int tab, bool interactible)
{
    if (TabItem* item = Item(tab))
        item->SetInteractible(interactible);
}

bool TabsController::IsTabInteractible(int tab) const
{
    const TabItem* item = Item(tab);
    return item && item->IsInteractible();
}
