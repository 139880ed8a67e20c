#pragma once

#include "game/menus/components/TabItem.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <vector>

// A strip of tabs with one selected. Non-interactable tabs cannot be selected, but a click on one is
// still reported through OnTabSelected (after its reject sound), so a screen can explain why.
class TabsController : public Runtime::Component
{
public:
    Runtime::Event<int> OnTabSelected;

    // The tabs in order and the one selected first; set before the object wakes, or re-applied.
    void SetTabs(std::vector<Runtime::Ref<TabItem>> tabs, int selected = 0);
    const std::vector<Runtime::Ref<TabItem>>& GetTabs() const { return _tabItems; }
    // Takes every TabItem below this object, in hierarchy order, as the tabs.
    void Reset();

    void SelectTab(int index);
    template <class TEnum> void SelectTab(TEnum tab) { SelectTab(static_cast<int>(tab)); }
    int GetSelectedTab() const { return _selectedTabIndex; }
    template <class TEnum> TEnum GetSelectedTab() const { return static_cast<TEnum>(_selectedTabIndex); }
    void SetTabInteractible(int tab, bool interactible);
    bool IsTabInteractible(int tab) const;

    void Awake() override;

private:
    void Init();
    TabItem* Item(int index) const;
    void TabClicked(int index);

    int _selectedTabIndex = 0;
    std::vector<Runtime::Ref<TabItem>> _tabItems;
    std::vector<Runtime::ScopedSubscription> _clicks;
    bool _awake = false;
};
