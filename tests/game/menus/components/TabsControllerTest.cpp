/*
 * Checks a row of three tabs, the middle one locked, through both real taps and calls from code.
 * The fixture builds a button, a content box and two marker images for each tab, hands the items
 * to the controller with the first one chosen, and counts the sounds and reports that follow. A
 * tap on a locked tab is reported but leaves the selection alone, while selecting from code
 * changes the selection without a report.
 */
#include "tests/runtime/ui/UiFixture.h"

#include "game/menus/components/TabsController.h"
#include "runtime/ui/Button.h"

#include <vector>

using namespace UiTest;

class TabsControllerTest : public UiFixture
{
protected:
    // The values are used as positions in the list given to SetTabs, so their order must follow
    // the order in which SetUp builds the tabs.
    enum class Tab
    {
        First,
        Locked,
        Third,
    };

    // Three tabs side by side at x = 200, 400, 600; the middle one cannot be chosen.
    void SetUp() override
    {
        std::vector<Ref<TabItem>> items;
        for (int i = 0; i < 3; ++i)
        {
            const float x = 200.0f * static_cast<float>(i + 1);
            Button& button = Widget<Button>("Tab", x, 100);
            TabItem& item = button.GetGameObject().AddComponent<TabItem>();
            contents[i] = &Box("Content", x, 400, 50, 50);
            item.SetTabContent(contents[i]);
            selected[i] = &Box("Selected", x, 100, 10, 10, &button.GetGameObject()).AddComponent<Image>();
            locked[i] = &Box("Locked", x, 100, 10, 10, &button.GetGameObject()).AddComponent<Image>();
            // Both images lie over the middle of the button, where the taps land. Taken out of
            // raycasting, they leave the hit to the button.
            selected[i]->SetRaycastTarget(false);
            locked[i]->SetRaycastTarget(false);
            item.SetSelectedImage(selected[i]);
            item.SetNonInteractableImage(locked[i]);
            item.SetClickSoundPlayer([this] { ++clicks; });
            item.SetClickRejectSoundPlayer([this] { ++rejects; });
            item.SetInteractible(i != 1);
            items.emplace_back(item);
        }
        tabs = &scene.CreateGameObject("Tabs").AddComponent<TabsController>();
        tabs->SetTabs(items, 0);
        // Subscribing after SetTabs has chosen tab 0 keeps that first choice out of `reported`.
        sub = tabs->OnTabSelected.SubscribeScoped([this](int i) { reported.push_back(i); });
        engine.Step();
    }
    // Looks at all three tabs, so a previous tab left showing fails as well as a new one that
    // stays hidden.
    void ExpectShown(int tab)
    {
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(contents[i]->ActiveSelf(), i == tab) << i;
            EXPECT_EQ(selected[i]->Enabled(), i == tab) << i;
        }
    }

    TabsController* tabs = nullptr;
    GameObject* contents[3] = {};
    Image* selected[3] = {};
    Image* locked[3] = {};
    int clicks = 0;
    int rejects = 0;
    std::vector<int> reported;
    // Declared last and so destroyed first, before `reported`, which its handler writes to.
    ScopedSubscription sub;
};

TEST_F(TabsControllerTest, ALockedTabRejectsTheClickKeepsTheSelectionAndStillReportsIt)
{
    ExpectShown(0);
    EXPECT_EQ(tabs->GetSelectedTab<Tab>(), Tab::First);
    EXPECT_FALSE(locked[0]->Enabled());
    EXPECT_TRUE(locked[1]->Enabled());

    // x = 400 is the locked tab.
    Tap(400, 100);
    EXPECT_EQ(rejects, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tabs->GetSelectedTab(), 0);
    ExpectShown(0);
    // The event carries the tab that was tapped, so a listener that needs the actual selection has
    // to ask GetSelectedTab.
    EXPECT_EQ(reported, std::vector<int>{1});

    Tap(600, 100);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tabs->GetSelectedTab<Tab>(), Tab::Third);
    ExpectShown(2);
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
}

TEST_F(TabsControllerTest, UnlockingATabLetsItBeSelected)
{
    // The lock holds for calls from code as well: tab 0 stays selected.
    tabs->SelectTab(Tab::Locked);
    EXPECT_EQ(tabs->GetSelectedTab(), 0);
    EXPECT_FALSE(tabs->IsTabInteractible(1));

    // Unlocking removes the lock image but does not select the tab; that takes another SelectTab.
    tabs->SetTabInteractible(1, true);
    EXPECT_TRUE(tabs->IsTabInteractible(1));
    EXPECT_FALSE(locked[1]->Enabled());
    tabs->SelectTab(Tab::Locked);
    ExpectShown(1);

    // Out of range is no tab: nothing changes.
    tabs->SelectTab(7);
    tabs->SelectTab(-1);
    EXPECT_FALSE(tabs->IsTabInteractible(7));
    ExpectShown(1);
    EXPECT_TRUE(reported.empty()); // selecting by code is not a click
}
