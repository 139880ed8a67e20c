/*
 * Tests the garage's product list, which lays products out in rows of four and recycles the rows
 * while scrolling. Products supplies cells whose object names carry their index, so a test can
 * find product 6 as "P6" and see whether a click reports 6. Clicks arrive through a subscription
 * that appends to clicked. Changes to the cells or the selection are checked after an engine step.
 */
#include "tests/runtime/ui/UiFixture.h"

#include "content/scenes/MenuGarage.h"
#include "content/ui/MenuWidgets.h"
#include "game/menus/ProductListController.h"
#include "game/menus/ProductListItemView.h"
#include "runtime/core/SceneManager.h"
#include "runtime/ui/Button.h"

#include <string>
#include <vector>

using namespace UiTest;

namespace
{
// The second text becomes the item's object name, which is what Item and Framed search for.
std::vector<ProductCell> Products(int count)
{
    std::vector<ProductCell> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back(
            ProductCell{"Product " + std::to_string(i), std::nullopt, "P" + std::to_string(i), nullptr});
    return cells;
}

// The garage's product list as the scene builds it: rows of four items in a 400 × 300 list.
class ProductListTest : public UiFixture
{
protected:
    void SetUp() override
    {
        GameObject& host = Box("Picker", 640, 360, 400, 300);
        list = &MakeProductList(ui, host, {0, 0}, {400, 300}, {90, 60}, 4);
        clicks = list->OnCellClicked.SubscribeScoped([this](int index) { clicked.push_back(index); });
    }
    static Button* Item(const std::string& name)
    {
        for (Button* button : SceneManager::FindObjectsOfType<Button>())
            if (button->GetGameObject().Name() == name && button->GetGameObject().ActiveInHierarchy())
                return button;
        return nullptr;
    }
    // Tells whether the selection frame of an item is switched on. The item must be visible,
    // because the pointer from Item is used directly.
    static bool Framed(const std::string& name)
    {
        Button* item = Item(name);
        Transform& t = item->GetTransform();
        for (size_t c = 0; c < t.ChildCount(); ++c)
            if (t.GetChild(c).GetGameObject().Name() == ProductListItemView::SelectedOverlayName)
                return t.GetChild(c).GetGameObject().ActiveSelf();
        return false;
    }

    MenuWidgets ui{scene};
    ProductListController* list = nullptr;
    std::vector<int> clicked;
    // Declared after clicked, so it is destroyed first and the callback is gone before the vector
    // it writes to.
    ScopedSubscription clicks;
};
} // namespace

TEST_F(ProductListTest, ShowsEveryProductFramesTheSelectedOneAndReportsAChoiceByItsIndex)
{
    list->SetCells(Products(10), 5); // before the list starts: shown once it does
    engine.Step();
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(Item("P" + std::to_string(i)), nullptr) << i;
    // Cells are rows here, not products: ten products in rows of four make three rows, the last
    // with two items.
    EXPECT_EQ(list->NumberOfCells(), 3);
    EXPECT_TRUE(Framed("P5"));
    EXPECT_FALSE(Framed("P4"));

    // Row 1, column 2: data index 6.
    Item("P6")->onClick.Raise();
    // The index counts through the whole list: row 1 times 4 items plus column 2 gives 6.
    EXPECT_EQ(clicked, std::vector<int>{6});

    list->SetSelected(9);
    engine.Step();
    EXPECT_TRUE(Framed("P9"));
    EXPECT_FALSE(Framed("P5"));

    // Fewer products: the rest of the row's items are hidden, and a selection past the end frames none.
    list->SetCells(Products(2), 7);
    engine.Step();
    EXPECT_NE(Item("P1"), nullptr);
    EXPECT_EQ(Item("P2"), nullptr);
    // Index 7 does not exist among two products, so the selection becomes -1 rather than moving to
    // the nearest product.
    EXPECT_EQ(list->Selected(), -1);
    EXPECT_FALSE(Framed("P0"));
    EXPECT_FALSE(Framed("P1"));
}

TEST_F(ProductListTest, ALongListScrollsAndItsRowsAreRecycled)
{
    // The rows come to 720 in height, so about four fit in view and P39, in the last row, has no
    // visible item yet.
    list->SetCells(Products(40), 0); // ten rows of 72 in a list 300 high
    engine.Step();
    EXPECT_NE(Item("P0"), nullptr);
    EXPECT_EQ(Item("P39"), nullptr);
    // The scrolling part sits on the first child of the list's object, not on the object itself.
    auto* recycling =
        list->GetGameObject().GetTransform().GetChild(0).GetGameObject().GetComponent<RecyclingList>();
    ASSERT_NE(recycling, nullptr);
    recycling->JumpToRow(9);
    engine.Step();
    ASSERT_NE(Item("P39"), nullptr);
    EXPECT_EQ(Item("P0"), nullptr);
    // Row 9, column 2 is 9 * 4 + 2 = 38. A recycled row must report its new product, not the one
    // it showed before.
    Item("P38")->onClick.Raise();
    EXPECT_EQ(clicked, std::vector<int>{38});
}
