/*
 * Checks which controls and texts the UI queries report as visible, and how a change of the
 * headless screen's size reaches cameras, canvases and taps. Both tests build widgets on the
 * fixture's canvas and compare the answers in screen pixels. The screen size is global state, so
 * the second test sets it back before it ends.
 */
#include "UiFixture.h"

#include "runtime/render/Screen.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiQuery.h"

#include <algorithm>

namespace UiTest
{
namespace
{

using UiQueryTest = UiFixture;

// The position is written in world space after parenting, so x and y are offsets from the parent's
// own position.
Text& Label(GameObject& parent, const char* text, float x, float y)
{
    GameObject& go = parent.GetScene().CreateGameObject("Label");
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.GetTransform().SetPosition(parent.GetTransform().Position() + Vector3(x, y, 0));
    go.AddComponent<RectTransform>(Vector2{80, 20});
    Text& t = go.AddComponent<Text>();
    t.SetText(text);
    return t;
}

TEST_F(UiQueryTest, OnlyWhatAPlayerCouldSeeIsListedWithScreenRectangles)
{
    Button& play = Widget<Button>("Play", 200, 100, 100, 40);
    Label(play.GetGameObject(), "Play now", 0, 0);
    Button& hidden = Widget<Button>("Hidden", 400, 100);
    Label(hidden.GetGameObject(), "Ghost", 0, 0);
    // Alpha just above zero still counts as unseen, and the group hides the label "Ghost" together
    // with its button.
    hidden.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.005f);
    // With the screen 1280 wide, a centre at 3000 lies far off its right edge.
    Button& away = Widget<Button>("Away", 3000, 100);
    Button& off = Widget<Button>("Off", 600, 100);
    off.SetInteractable(false);
    Button& gone = Widget<Button>("Gone", 800, 100);
    gone.GetGameObject().SetActive(false);
    // "Faded" and "Title" share one place, so only the zero alpha of the colour can tell them
    // apart.
    Text& faded = Label(*canvasObject, "Faded", 0, 300);
    faded.SetColor({1, 1, 1, 0.0f});
    Label(*canvasObject, "Title", 0, 300);
    (void)away;

    // The centre (200, 100) less half of 100 by 40 gives the corner (150, 80).
    const Rect r = ScreenRect(*play.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(r.x, 150.0f);
    EXPECT_FLOAT_EQ(r.y, 80.0f);
    EXPECT_FLOAT_EQ(r.width, 100.0f);
    EXPECT_FLOAT_EQ(r.height, 40.0f);

    std::vector<VisibleControl> controls;
    CollectVisibleControls(controls);
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].object, &play.GetGameObject());
    EXPECT_EQ(controls[0].label, "Play now");

    std::vector<VisibleText> texts;
    CollectVisibleTexts(texts);
    std::vector<std::string> seen;
    for (const VisibleText& t : texts)
        seen.push_back(t.text->GetText());
    EXPECT_EQ(seen, (std::vector<std::string>{"Play now", "Title"}));

    // A disabled canvas shows nothing.
    canvas->SetEnabled(false);
    // Both vectors still hold the earlier results, so the queries must empty them before filling.
    CollectVisibleTexts(texts);
    CollectVisibleControls(controls);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(controls.empty());
}

TEST_F(UiQueryTest, TheHeadlessScreenSizesCamerasAndReportsResizes)
{
    EXPECT_EQ(camera->PixelWidth(), 1280);
    EXPECT_EQ(camera->PixelHeight(), 720);
    int resized = 0;
    ScopedSubscription s = Screen::Resized().SubscribeScoped(
        [&](int w, int h)
        {
            ++resized;
            EXPECT_EQ(w, 640);
            EXPECT_EQ(h, 360);
        });
    Screen::SetHeadlessSize(640, 360);
    engine.Step();
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(Screen::SafeArea().width, 640.0f);
    // Half the pixels, same reference: one canvas unit is half a pixel, the centre moved.
    Button& b = Widget<Button>("B", 640, 360, 100, 40);
    const Rect r = ScreenRect(*b.GetComponent<RectTransform>());
    // 100 canvas units at half scale make 50 pixels, and the centre 640 lands on 320.
    EXPECT_FLOAT_EQ(r.width, 50.0f);
    EXPECT_FLOAT_EQ(r.x + r.width / 2, 320.0f);
    int clicks = 0;
    b.onClick.Subscribe([&] { ++clicks; });
    Tap(320, 180);
    EXPECT_EQ(clicks, 1);
    // Unsubscribed first, since the handler expects 640 by 360 and the next call reports another
    // size.
    s.Reset();
    Screen::SetHeadlessSize(1280, 720);
}

} // namespace
} // namespace UiTest
