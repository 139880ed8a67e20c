#include "UiLayoutFixture.h"

using namespace Runtime;
using namespace Runtime::UI;

using RectTransformTest = UiLayoutFixture;

TEST_F(RectTransformTest, StretchedAnchorsWithOffsetsFollowTheParent)
{
    RectTransform& parent = MakeRect("Parent", nullptr, {400, 200});
    parent.SetPivot({0, 0}); // parent rect is (0,0)..(400,200) in its own space
    RectTransform& child = MakeRect("Child", &parent.GetGameObject(), {0, 0});
    child.SetAnchors({0, 0}, {1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    ExpectRect(RectIn(child, parent), {10, 20, 360, 140}, "stretched with margins");

    // Parent resize propagates; the margins stay.
    int changes = 0;
    auto sub = child.OnDimensionsChanged.SubscribeScoped([&] { ++changes; });
    parent.SetSize({600, 300});
    EXPECT_EQ(changes, 1);
    ExpectRect(RectIn(child, parent), {10, 20, 560, 240}, "after resize");
    EXPECT_EQ(child.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(child.OffsetMax(), Vector2(-30, -40));

    // A grandchild anchored to the child's top-right corner moves with it.
    RectTransform& corner = MakeRect("Corner", &child.GetGameObject(), {50, 50});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({0, 0});
    ExpectRect(RectIn(corner, parent), {520, 210, 50, 50}, "corner");
    parent.SetSize({500, 300});
    ExpectRect(RectIn(corner, parent), {420, 210, 50, 50}, "corner after resize");
}

TEST_F(RectTransformTest, PivotAndAnchoredPositionPlaceThePivotFromTheAnchorPoint)
{
    RectTransform& parent = MakeRect("Parent", nullptr, {200, 100}); // centred: (-100,-50)..(100,50)
    RectTransform& child = MakeRect("Child", &parent.GetGameObject(), {40, 20});
    struct Case
    {
        Vector2 anchor, pivot, anchored;
        Rect expected; // in the parent's space
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -10, 40, 20}},
        {{0, 1}, {0, 1}, {5, -5}, {-95, 25, 40, 20}},       // top-left, inset 5
        {{1, 0}, {1, 0}, {-5, 5}, {55, -45, 40, 20}},       // bottom-right, inset 5
        {{0.5f, 0}, {0.5f, 0}, {0, 0}, {-20, -50, 40, 20}}, // bottom centre
    };
    for (const Case& c : cases)
    {
        child.SetAnchors(c.anchor, c.anchor);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchored);
        ExpectRect(RectIn(child, parent), c.expected);
        EXPECT_EQ(child.AnchoredPosition(), c.anchored);
    }
    // Moving the Transform moves the anchored position with it (callers that place by position).
    child.GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(child.AnchoredPosition(), Vector2(0, 50)); // bottom-centre anchor is at (0, -50)
}

TEST_F(RectTransformTest, ARectWithoutParentRectIsItsSizeAndReparentingReResolves)
{
    RectTransform& loose = MakeRect("Loose", nullptr, {30, 40});
    loose.SetAnchors({0, 0}, {1, 1}); // no parent rect: anchors do not count
    EXPECT_EQ(loose.Size(), Vector2(30, 40));

    RectTransform& parent = MakeRect("Parent", nullptr, {100, 100});
    loose.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_EQ(loose.Size(), Vector2(130, 140)); // stretched: span + sizeDelta

    // A rect added to the parent object later is found.
    GameObject& plain = Make("Plain");
    RectTransform& child = MakeRect("Child", &plain, {10, 10});
    child.SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(child.Size(), Vector2(10, 10));
    plain.AddComponent<RectTransform>(Vector2{50, 60});
    EXPECT_EQ(child.Size(), Vector2(60, 70));

    // SetSize keeps the anchors and works out the sizeDelta.
    child.SetSize({20, 30});
    EXPECT_EQ(child.SizeDelta(), Vector2(-30, -30));
    EXPECT_EQ(child.AnchorMax(), Vector2(1, 1));
}
