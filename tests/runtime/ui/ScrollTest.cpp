#include "UiLayoutFixture.h"

#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/ScrollRect.h"

#include <map>

using namespace Runtime;
using namespace Runtime::UI;

class ScrollTest : public UiLayoutFixture
{
protected:
    // A 200 × 300 view over a content 1000 high hanging from its top: 700 units to scroll.
    ScrollRect& MakeScroller(ScrollRect::MovementType type, float contentHeight = 1000)
    {
        RectTransform& view = MakeRect("View", nullptr, {200, 300});
        ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        RectTransform& content = MakeRect("Content", &view.GetGameObject(), {0, contentHeight});
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetAnchoredPosition({0, 0});
        scroll.SetContent(&content);
        scroll.SetMovementType(type);
        return scroll;
    }
    static float Y(const ScrollRect& scroll) { return scroll.Content()->AnchoredPosition().y; }
    static constexpr float Dt = 1.0f / 60.0f;
};

TEST_F(ScrollTest, ClampedStopsAtTheEdgesAndReportsItsPosition)
{
    ScrollRect& scroll = MakeScroller(ScrollRect::MovementType::Clamped);
    std::vector<Vector2> reported;
    auto sub = scroll.OnValueChanged.SubscribeScoped([&](Vector2 p) { reported.push_back(p); });
    scroll.Tick(Dt);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f); // at the top

    scroll.BeginDrag({0, 0});
    scroll.Drag({0, -50}); // pulling down at the top: nothing to show
    EXPECT_FLOAT_EQ(Y(scroll), 0.0f);
    scroll.Drag({0, 350});
    EXPECT_FLOAT_EQ(Y(scroll), 350.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);
    scroll.Drag({0, 5000});
    EXPECT_FLOAT_EQ(Y(scroll), 700.0f);
    scroll.EndDrag();
    scroll.Tick(Dt);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back().y, 0.0f); // at the bottom

    // The wheel: a notch up shows what is above, clamped too.
    scroll.SetScrollSensitivity(100);
    scroll.Scroll(2);
    EXPECT_FLOAT_EQ(Y(scroll), 500.0f);
    scroll.Scroll(-5);
    EXPECT_FLOAT_EQ(Y(scroll), 700.0f);
    scroll.SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(Y(scroll), 0.0f);
}

TEST_F(ScrollTest, ElasticStretchesLessThanThePullAndSpringsBack)
{
    ScrollRect& scroll = MakeScroller(ScrollRect::MovementType::Elastic);
    scroll.BeginDrag({0, 0});
    scroll.Drag({0, -200});
    const float stretched = Y(scroll);
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -200.0f); // rubber band: less than the pull
    scroll.EndDrag();
    for (int i = 0; i < 60; ++i)
        scroll.Tick(Dt);
    EXPECT_NEAR(Y(scroll), 0.0f, 0.5f); // back at the edge within a second (elasticity 0.1 s)

    // Unrestricted: it stays where it was pulled.
    scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
    scroll.BeginDrag({0, 0});
    scroll.Drag({0, -200});
    scroll.EndDrag();
    scroll.StopMovement();
    const float pulled = Y(scroll);
    EXPECT_NEAR(pulled, -200.0f, 0.5f);
    for (int i = 0; i < 30; ++i)
        scroll.Tick(Dt);
    EXPECT_FLOAT_EQ(Y(scroll), pulled);
}

TEST_F(ScrollTest, AFlingCoastsAndSlowsDownWithInertia)
{
    ScrollRect& scroll = MakeScroller(ScrollRect::MovementType::Clamped, 100000);
    scroll.BeginDrag({0, 0});
    for (int i = 1; i <= 10; ++i)
    {
        scroll.Drag({0, 20.0f * static_cast<float>(i)}); // 1200 units a second
        scroll.Tick(Dt);
    }
    scroll.EndDrag();
    const float released = Y(scroll);
    EXPECT_FLOAT_EQ(released, 200.0f);
    EXPECT_GT(scroll.Velocity().y, 500.0f);
    scroll.Tick(Dt);
    const float first = Y(scroll) - released;
    for (int i = 0; i < 60; ++i)
        scroll.Tick(Dt);
    const float before = Y(scroll);
    scroll.Tick(Dt);
    const float later = Y(scroll) - before;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(later, first * 0.5f); // a second on, decelerated (rate 0.135 a second)
    EXPECT_GT(later, 0.0f);
    for (int i = 0; i < 600; ++i)
        scroll.Tick(Dt);
    EXPECT_EQ(scroll.Velocity().y, 0.0f); // comes to rest

    // Without inertia a release stops dead.
    scroll.SetInertia(false);
    scroll.BeginDrag({0, 0});
    scroll.Drag({0, 20});
    scroll.Tick(Dt);
    scroll.EndDrag();
    const float stopped = Y(scroll);
    scroll.Tick(Dt);
    EXPECT_FLOAT_EQ(Y(scroll), stopped);
}

namespace
{
// Rows named by their index; counts what the list asks of it.
class Rows final : public IRecyclingListSource
{
public:
    Rows(Scene& scene, int count) : _scene(scene), count(count) {}
    int RowCount() const override { return count; }
    GameObject& MakeCell(Transform& content) override
    {
        ++made;
        GameObject& cell = _scene.CreateGameObject("Cell");
        cell.GetTransform().SetParent(&content, false);
        cell.AddComponent<RectTransform>();
        return cell;
    }
    void BindCell(GameObject& cell, int row) override
    {
        ++binds;
        cell.SetName("Row " + std::to_string(row + 1));
    }

    Scene& _scene;
    int count;
    int made = 0;
    int binds = 0;
};
} // namespace

TEST_F(ScrollTest, TenThousandRowsKeepOnlyTheVisibleCellsAlive)
{
    ScrollRect& scroll = MakeScroller(ScrollRect::MovementType::Clamped);
    RecyclingList& list = scroll.GetGameObject().AddComponent<RecyclingList>();
    list.SetRowHeight(50);
    list.SetMargin(1);
    auto rows = std::make_shared<Rows>(scene, 10000);
    list.SetSource(rows);
    EXPECT_EQ(scroll.Content()->Size().y, 500000.0f);
    // 300 of view over rows of 50: rows 0..6 (the 7th starts at the bottom edge) plus one of margin.
    EXPECT_EQ(list.FirstBoundRow(), 0);
    EXPECT_EQ(list.LastBoundRow(), 7);
    EXPECT_EQ(list.LiveCellCount(), 8);
    const int madeAtStart = rows->made;

    auto checkCells = [&](const char* where)
    {
        int active = 0;
        for (size_t i = 0; i < scroll.Content()->GetTransform().ChildCount(); ++i)
            active += scroll.Content()->GetTransform().GetChild(i).GetGameObject().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, list.LiveCellCount()) << where;
        for (int row = list.FirstBoundRow(); row <= list.LastBoundRow(); ++row)
        {
            GameObject* cell = list.CellForRow(row);
            ASSERT_NE(cell, nullptr) << where << " row " << row;
            EXPECT_EQ(cell->Name(), "Row " + std::to_string(row + 1)) << where;
            // Placed where its row is: the cell's top is row × 50 below the content's top.
            const Rect r = RectIn(*cell->GetComponent<RectTransform>(), *scroll.Content());
            EXPECT_FLOAT_EQ(r.YMax(), -50.0f * static_cast<float>(row)) << where;
        }
    };
    checkCells("at the top");

    list.JumpToRow(5000);
    EXPECT_FLOAT_EQ(Y(scroll), 250000.0f);
    EXPECT_EQ(list.FirstBoundRow(), 4999);
    EXPECT_EQ(list.LastBoundRow(), 5007);
    EXPECT_LE(list.LiveCellCount(), 9);
    checkCells("at row 5000");

    // Scrolling a screenful at a time reuses the pool: no new cells, every bind for a new row.
    const int madeBefore = rows->made;
    for (int step = 0; step < 50; ++step)
    {
        scroll.Scroll(-3); // three notches of 50 units down
        scroll.Tick(Dt);
    }
    EXPECT_LE(rows->made - madeBefore, 1);
    EXPECT_LE(rows->made, madeAtStart + 2);
    checkCells("after the wheel");

    // The end of the list: the last row is bound, nothing beyond it.
    list.JumpToRow(9999);
    EXPECT_EQ(list.LastBoundRow(), 9999);
    checkCells("at the end");

    // Reload with fewer rows keeping the position is clamped by the scroller; resetting goes to the top.
    rows->count = 20;
    list.Reload(false);
    EXPECT_FLOAT_EQ(Y(scroll), 0.0f);
    EXPECT_EQ(list.FirstBoundRow(), 0);
    checkCells("reloaded");
    rows->count = 0;
    list.Reload(true);
    EXPECT_EQ(list.LiveCellCount(), 0);
    EXPECT_EQ(list.PooledCellCount(), rows->made);
}
