#include "tests/runtime/ui/UiFixture.h"

#include "game/menus/components/GridLayoutController.h"
#include "game/menus/components/GridLayoutElement.h"

using namespace UiTest;

class GridLayoutTest : public UiFixture
{
protected:
    void SetUp() override
    {
        GameObject& go = Box("Grid", 640, 360, 1000, 600);
        grid = &go.AddComponent<GridLayoutController>();
        element = &Box("Element", 0, 0, 10, 10, &go).AddComponent<GridLayoutElement>();
        element->SetGridPosition({2, 1});
        element->SetSpan({2, 1});
        rect = element->GetComponent<RectTransform>();
        engine.Step();
    }

    GridLayoutController* grid = nullptr;
    GridLayoutElement* element = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(GridLayoutTest, AnElementTakesItsCellsOfTheWidth)
{
    // 24 columns over 1000 with 20 between them: cells of (1000 - 460) / 24 = 22.5.
    EXPECT_FALSE(grid->NeedsRebuild());
    EXPECT_EQ(rect->AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(rect->AnchorMax(), Vector2(0, 1));
    EXPECT_EQ(rect->Pivot(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(rect->Size().x, 65.0f);
    EXPECT_FLOAT_EQ(rect->Size().y, 22.5f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 85.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -42.5f);

    // Auto height: the grid reaches down to its lowest element's bottom.
    grid->SetAutoHeight(true);
    engine.Step();
    RectTransform& own = *grid->GetComponent<RectTransform>();
    EXPECT_EQ(own.AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(own.AnchorMax(), Vector2(1, 1));
    EXPECT_FLOAT_EQ(own.Size().y, 65.0f);
}

TEST_F(GridLayoutTest, OnlyARealChangeOfAnElementMovesIt)
{
    element->SetGridPosition({2.000001f, 1.0f}); // squared change 1e-12: the same place
    EXPECT_FALSE(grid->NeedsRebuild());
    element->SetGridPosition({0, 0});
    EXPECT_TRUE(grid->NeedsRebuild());
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 85.0f); // not before the next frame
    engine.Step();
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));

    // A resize of the grid lays it out again.
    grid->GetComponent<RectTransform>()->SetSizeDelta({500, 600});
    engine.Step();
    EXPECT_FLOAT_EQ(rect->Size().y, (500.0f - 460.0f) / 24.0f);

    // No columns: nothing is placed.
    grid->SetColumnCount(0);
    element->SetSpan({3, 3});
    engine.Step();
    EXPECT_FLOAT_EQ(rect->Size().y, (500.0f - 460.0f) / 24.0f);
}
