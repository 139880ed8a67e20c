/*
 * Builds small trees of rects, lets the layout code place them and compares the result with
 * figures worked out by hand. Changes to groups, children or sprites queue a layout, and
 * LayoutRebuilder::RebuildPending carries it out; until then the rects are stale. Expected rects
 * give left, bottom, width and height relative to the parent, and with a top-left origin the
 * bottom is negative. The screen canvas test runs engine steps instead, since the canvas has to
 * take its size from the screen first.
 */
#include "UiLayoutFixture.h"

#include "runtime/render/Camera.h"
#include "runtime/render/Texture2D.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/ContentSizeFitter.h"
#include "runtime/ui/GridLayoutGroup.h"
#include "runtime/ui/HorizontalOrVerticalLayoutGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutElement.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/SafeAreaFitter.h"

using namespace Runtime;
using namespace Runtime::UI;

class LayoutTest : public UiLayoutFixture
{
protected:
    // A 300 × 100 panel with its origin at its top-left corner, so child rects read as offsets.
    RectTransform& Panel()
    {
        RectTransform& panel = MakeRect("Panel", nullptr, {300, 100});
        panel.SetPivot({0, 1});
        return panel;
    }
    // A negative flexible width leaves the item without a claim on surplus. The starting size is
    // replaced by the group, which uses the preferred height of 20.
    RectTransform& Item(RectTransform& parent, float minW, float prefW, float flexW, Vector2 size = {10, 10})
    {
        RectTransform& rect = MakeRect("Item", &parent.GetGameObject(), size);
        auto& element = rect.GetGameObject().AddComponent<LayoutElement>();
        element.SetMinWidth(minW);
        element.SetPreferredWidth(prefW);
        element.SetFlexibleWidth(flexW);
        element.SetPreferredHeight(20);
        return rect;
    }
};

TEST_F(LayoutTest, ARowSharesItsWidthByMinPreferredAndFlexibleSizes)
{
    struct Case
    {
        const char* what;
        float width;
        bool forceExpand;
        // Expected left edges and widths; the force-expand case leaves them empty and computes its
        // own.
        float x[3], w[3];
    };
    // Items: (min 20, preferred 50), (min 20, preferred 50, flexible 1), (min 40, preferred 40).
    // Padding left 10 right 10, spacing 5: 20 of padding + 10 of spacing.
    const Case cases[] = {
        {"room for preferred, surplus to the flexible", 300, false, {10, 65, 250}, {50, 180, 40}},
        {"between min and preferred", 130, false, {10, 45, 80}, {30, 30, 40}},
        {"below min: min sizes", 50, false, {10, 35, 60}, {20, 20, 40}},
        {"force expand: surplus shared by all", 300, true, {}, {}},
    };
    // At width 300, 270 remain after padding and spacing; the preferred sizes take 140 and the
    // flexible item gets the other 130, so 180. At 130, the 100 that remain lie a third of the way
    // from the minimum total of 80 to the preferred 140, so 20 grows to 30. At 50 the minimum
    // sizes hold and the row runs past the panel.
    for (const Case& c : cases)
    {
        RectTransform& panel = Panel();
        panel.SetSize({c.width, 100});
        auto& group = panel.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        group.SetPadding({10, 10, 5, 5});
        group.SetSpacing(5);
        group.SetChildForceExpandWidth(c.forceExpand);
        // Items keep their height of 20 instead of filling the panel; below the top padding of 5
        // their bottom edge is at -25.
        group.SetChildForceExpandHeight(false);
        RectTransform* items[3] = {&Item(panel, 20, 50, -1), &Item(panel, 20, 50, 1),
                                   &Item(panel, 40, 40, -1)};
        LayoutRebuilder::RebuildPending();
        if (c.forceExpand)
        {
            // Every item counts as flexible 1: they share the 130 left over equally.
            const float surplus = (300.0f - 20 - 10 - 140) / 3.0f;
            // 130 / 3 is about 43.3, so the widths are 93.3, 93.3 and 83.3, which add up to the
            // 270 available.
            const float w[3] = {50 + surplus, 50 + surplus, 40 + surplus};
            float x = 10;
            for (int i = 0; i < 3; ++i)
            {
                ExpectRect(RectIn(*items[i], panel), {x, -25, w[i], 20}, c.what);
                x += w[i] + 5;
            }
        }
        else
            for (int i = 0; i < 3; ++i)
                ExpectRect(RectIn(*items[i], panel), {c.x[i], -25, c.w[i], 20}, c.what);
        Destroy(panel.GetGameObject());
        // Lets the destroyed panel go before the next case builds its own.
        engine.Step();
    }
}

TEST_F(LayoutTest, AColumnAlignsChildrenItDoesNotSize)
{
    RectTransform& panel = Panel();
    panel.SetSize({200, 200});
    auto& group = panel.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // Without control or expansion the group only moves the children; they keep the sizes given
    // below.
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetSpacing(10);
    group.SetPadding({0, 0, 0, 0});
    RectTransform& a = MakeRect("A", &panel.GetGameObject(), {40, 30});
    RectTransform& b = MakeRect("B", &panel.GetGameObject(), {60, 50});
    struct Case
    {
        TextAnchor alignment;
        // Left edges are worked out per child, the top for the column as a whole. Centred: (200 -
        // 40) / 2 = 80, (200 - 60) / 2 = 70 and (200 - 90) / 2 = 55.
        float ax, bx, top;
    };
    // Content is 30 + 10 + 50 = 90 high in 200.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0, 0},
        {TextAnchor::MiddleCenter, 80, 70, 55},
        {TextAnchor::LowerRight, 160, 140, 110},
    };
    for (const Case& c : cases)
    {
        // The new alignment must queue a layout by itself, or the rects of the case before would
        // remain.
        group.SetChildAlignment(c.alignment);
        LayoutRebuilder::RebuildPending();
        ExpectRect(RectIn(a, panel), {c.ax, -c.top - 30, 40, 30});
        // The bottom of the second child lies the full content height of 90 below the column's
        // top.
        ExpectRect(RectIn(b, panel), {c.bx, -c.top - 90, 60, 50});
    }
    // A deactivated child leaves the column; the change alone queues the layout.
    a.GetGameObject().SetActive(false);
    EXPECT_TRUE(LayoutRebuilder::HasPending());
    LayoutRebuilder::RebuildPending();
    // Alignment is still lower right: alone in the column, the child ends at the panel's bottom,
    // -200, with its left edge at 200 - 60 = 140.
    ExpectRect(RectIn(b, panel), {140, -200, 60, 50});
    // A child added later is noticed by the count of children alone.
    RectTransform& c = MakeRect("C", nullptr, {20, 20});
    // Created outside the panel and moved in, so that only the new parent can set off the layout.
    // It goes last, which lifts the other child by 20 + 10, from -200 to -170.
    c.GetTransform().SetParent(&panel.GetTransform(), false);
    LayoutRebuilder::RebuildPending();
    ExpectRect(RectIn(b, panel), {140, -170, 60, 50});
    ExpectRect(RectIn(c, panel), {180, -200, 20, 20});
    // Nothing changed: nothing queued.
    EXPECT_FALSE(LayoutRebuilder::HasPending());
}

TEST_F(LayoutTest, AGridFillsRowsOrColumnsFromItsStartCorner)
{
    struct Case
    {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
        // Holds five cells, whatever the name says, so that the last line of each grid is partly
        // filled. In the upper-right case the first cell is at 100, not 200: the corner reverses
        // the order within the two columns, while the block itself stays at the panel's left.
        Vector2 cellOf4[5]; // top-left of each cell (x right, y down from the top-left padding corner)
    };
    const Case cases[] = {
        // 300 wide, cells 90 + spacing 10: three columns fit.
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         {{0, 0}, {100, 0}, {200, 0}, {0, 60}, {100, 60}}},
        {GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         {{100, 0}, {0, 0}, {100, 60}, {0, 60}, {100, 120}}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         {{0, 0}, {0, 60}, {100, 0}, {100, 60}, {200, 0}}},
    };
    for (const Case& c : cases)
    {
        RectTransform& panel = Panel();
        panel.SetSize({300, 400});
        auto& grid = panel.GetGameObject().AddComponent<GridLayoutGroup>();
        grid.SetCellSize({90, 50});
        grid.SetSpacing({10, 10});
        grid.SetStartCorner(c.corner);
        grid.SetStartAxis(c.axis);
        // The flexible case has no count and passes 2 here; its three columns show that the number
        // has no effect in that mode.
        grid.SetConstraint(c.constraint, c.count > 0 ? c.count : 2);
        RectTransform* cells[5];
        for (RectTransform*& cell : cells)
            cell = &MakeRect("Cell", &panel.GetGameObject(), {1, 1});
        LayoutRebuilder::RebuildPending();
        // Turns a top-left offset measured downwards into a bottom edge: a cell at y 60 ends at
        // -60 - 50 = -110.
        for (int i = 0; i < 5; ++i)
            ExpectRect(RectIn(*cells[i], panel), {c.cellOf4[i].x, -c.cellOf4[i].y - 50, 90, 50});
        Destroy(panel.GetGameObject());
        engine.Step();
    }
}

TEST_F(LayoutTest, AFitterSizesAPanelToItsGroupAndAnImageToItsSprite)
{
    RectTransform& panel = Panel();
    auto& group = panel.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({4, 4, 3, 3});
    group.SetSpacing(2);
    auto& fitter = panel.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform& icon = MakeRect("Icon", &panel.GetGameObject(), {1, 1});
    auto texture = std::make_shared<Texture2D>(64, 64);
    icon.GetGameObject().AddComponent<Image>().SetSprite(Sprite::Create(texture, {0, 0, 48, 32}));
    // With its preferred 70 this is wider than the 48 pixel sprite and sets the panel's width: 4 +
    // 70 + 4 = 78.
    Item(panel, 10, 70, -1);
    LayoutRebuilder::RebuildPending();
    EXPECT_EQ(panel.Size(), Vector2(78, 3 + 32 + 2 + 20 + 3));

    // A changed sprite is a changed preferred size: the fitter follows at the next rebuild.
    icon.GetGameObject().GetComponent<Image>()->SetSprite(Sprite::Create(texture, {0, 0, 64, 64}));
    EXPECT_TRUE(LayoutRebuilder::HasPending());
    LayoutRebuilder::RebuildPending();
    EXPECT_EQ(panel.Size(), Vector2(78, 3 + 64 + 2 + 20 + 3)); // the item stays the widest
}

TEST_F(LayoutTest, AScreenCanvasFollowsTheScreenAndItsChildrenFollowIt)
{
    GameObject& root = Make("Canvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    GameObject& eye = Make("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    canvas.SetScreenSpace(camera);
    RectTransform& bar = MakeRect("Bar", &root, {0, 100});
    // Anchored to both ends of the top edge, the bar takes its width from the canvas; its own
    // width of 0 adds nothing to that.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    RectTransform& safe = MakeRect("Safe", &root, {10, 10});
    SafeAreaFitter& fitter = safe.GetGameObject().AddComponent<SafeAreaFitter>();
    engine.Step(); // headless: the 1280 × 720 fallback, scaled to the 1920 × 1080 reference
    // The scale is 1280 / 1920 = 2/3, and 1280 pixels divided by it are 1920 canvas units.
    EXPECT_EQ(root.GetComponent<RectTransform>()->Size(), Vector2(1920, 1080));
    EXPECT_EQ(bar.Size(), Vector2(1920, 100));
    // The canvas has its origin in the middle, so its lower left corner is at (-960, -540).
    ExpectRect(RectIn(safe, *root.GetComponent<RectTransform>()), {-960, -540, 1920, 1080}, "all safe");

    // A notch of 64 pixels on the left and a bar of 36 at the bottom.
    fitter.SetSafeArea(Rect{64, 36, 1216, 684});
    engine.Step();
    // Safe area pixels are divided by the 2/3 scale, that is multiplied by 1.5: 64 becomes 96, 36
    // becomes 54, and 1216 × 684 becomes 1824 × 1026.
    ExpectRect(RectIn(safe, *root.GetComponent<RectTransform>()), {-960 + 96, -540 + 54, 1824, 1026},
               "notched");
}
