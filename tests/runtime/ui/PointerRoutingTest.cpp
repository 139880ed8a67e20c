#include "UiFixture.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/EventHandlers.h"

#include <string>
#include <vector>

namespace UiTest
{
namespace
{

// Writes down every pointer event it gets, as "name:event".
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IScrollHandler
{
public:
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData& d) override { Add("click" + std::to_string(d.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
    void OnDrag(PointerEventData& d) override { Add("drag" + std::to_string(static_cast<int>(d.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
    void OnScroll(PointerEventData& d) override
    {
        Add("scroll" + std::to_string(static_cast<int>(d.scrollDelta.y)));
    }

private:
    void Add(const std::string& what) { _log.push_back(GetGameObject().Name() + ":" + what); }
    std::vector<std::string>& _log;
};

using Log = std::vector<std::string>;

class PointerRoutingTest : public UiFixture
{
protected:
    Button& CountingButton(const char* name, float x, float y, int& clicks, GameObject* parent = nullptr)
    {
        Button& button = Widget<Button>(name, x, y, 100.0f, 40.0f, parent);
        button.onClick.Subscribe([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(PointerRoutingTest, TheTopmostTargetTakesTheClickAndOverlaysBlock)
{
    int back = 0;
    int front = 0;
    CountingButton("Back", 400, 300, back);
    Button& frontButton = CountingButton("Front", 420, 300, front); // later sibling: drawn on top
    Tap(410, 300);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Tap(360, 300); // only the back one is there
    EXPECT_EQ(back, 1);

    // Not interactable: pressed but no click, and it still hides what is behind it.
    frontButton.SetInteractable(false);
    Tap(410, 300);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);
    // Inactive: the ray passes to the back button.
    frontButton.GetGameObject().SetActive(false);
    Tap(410, 300);
    EXPECT_EQ(back, 2);

    // A full-screen overlay stops everything behind it; without blocking raycasts it does not.
    GameObject& overlay = Box("Overlay", 640, 360, 1280, 720);
    overlay.AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
    CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
    Tap(400, 300);
    EXPECT_EQ(back, 2);
    group.SetBlocksRaycasts(false);
    Tap(400, 300);
    EXPECT_EQ(back, 3);
    // An image that is not a raycast target does not block either.
    group.SetBlocksRaycasts(true);
    overlay.GetComponent<Image>()->SetRaycastTarget(false);
    Tap(400, 300);
    EXPECT_EQ(back, 4);
}

TEST_F(PointerRoutingTest, GroupsAndCanvasOrderDecideTooAndPressesOutsideMissEverything)
{
    int below = 0;
    int above = 0;
    Button& belowButton = CountingButton("Below", 640, 360, below);
    // A second screen canvas with a higher sorting order lies over the first.
    GameObject& top = scene.CreateGameObject("TopCanvas");
    top.AddComponent<RectTransform>();
    Canvas& topCanvas = top.AddComponent<Canvas>();
    topCanvas.SetScreenSpace(*camera);
    topCanvas.SetReferenceResolution({1280.0f, 720.0f});
    topCanvas.SetSortingOrder(5);
    CountingButton("Above", 640, 360, above).GetTransform().SetParent(&top.GetTransform(), false);
    Tap(640, 360);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    topCanvas.SetEnabled(false);
    Tap(640, 360);
    EXPECT_EQ(below, 1);

    // A non-interactable group disables the buttons below it.
    CanvasGroup& group = canvasObject->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    engine.Step();
    EXPECT_EQ(belowButton.CurrentState(), SelectionState::Disabled);
    Tap(640, 360);
    EXPECT_EQ(below, 1);
    group.SetEnabled(false); // a disabled group no longer counts
    Tap(640, 360);
    EXPECT_EQ(below, 2);
    group.SetEnabled(true);
    Tap(640, 360);
    EXPECT_EQ(below, 2);
    group.SetInteractable(true);
    Tap(640, 360);
    EXPECT_EQ(below, 3);

    Tap(10, 10);
    EXPECT_EQ(below, 3);
    EXPECT_EQ(events->RaycastTopmost({10, 10}), nullptr);
    // Pressing on one button and releasing on another is no click.
    Down(640, 360);
    Up(10, 10);
    engine.Step();
    EXPECT_EQ(below, 3);
}

TEST_F(PointerRoutingTest, WorldSpaceCanvasesAreHitThroughTheMainCameraBelowScreenOnes)
{
    camera->GetGameObject().SetTag("MainCamera");
    // A world canvas 10 m ahead, 100 units a metre; its 200-unit button fills the middle of the view.
    GameObject& world = scene.CreateGameObject("WorldCanvas");
    world.GetTransform().SetPosition({0, 0, 10});
    world.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    world.AddComponent<Canvas>();
    int inWorld = 0;
    GameObject& sign = scene.CreateGameObject("Sign");
    sign.GetTransform().SetParent(&world.GetTransform(), false);
    sign.AddComponent<RectTransform>(Vector2{200.0f, 200.0f});
    sign.AddComponent<Image>();
    sign.AddComponent<Button>().onClick.Subscribe([&] { ++inWorld; });

    Tap(640, 360);
    EXPECT_EQ(inWorld, 1);
    Tap(10, 10);
    EXPECT_EQ(inWorld, 1);
    const Rect r = ScreenRect(*sign.GetComponent<RectTransform>());
    EXPECT_NEAR(r.x + r.width / 2, 640.0f, 0.5f);
    EXPECT_NEAR(r.y + r.height / 2, 360.0f, 0.5f);

    // A screen-space button over the same pixels takes the click first.
    int onScreen = 0;
    CountingButton("Hud", 640, 360, onScreen);
    Tap(640, 360);
    EXPECT_EQ(onScreen, 1);
    EXPECT_EQ(inWorld, 1);
}

TEST_F(PointerRoutingTest, TwoFingersClickDragAndTheMouseHoversAndScrolls)
{
    Log log;
    GameObject& left = Box("L", 300, 360, 200, 200);
    left.AddComponent<Image>();
    left.AddComponent<Recorder>(log);
    GameObject& right = Box("R", 900, 360, 200, 200);
    right.AddComponent<Image>();
    right.AddComponent<Recorder>(log);
    // A label child hit by the ray bubbles up to its parent's handler.
    Box("Label", 900, 360, 50, 20, &right).AddComponent<Image>();

    Down(300, 360, 1);
    Down(900, 360, 2);
    engine.Step();
    EXPECT_EQ(log, (Log{"L:enter", "L:down", "R:enter", "R:down"}));
    log.clear();

    // Finger 1 drags: nothing until the threshold, then begin and drags; finger 2 stays and clicks.
    MoveTo(305, 360, 1);
    engine.Step();
    EXPECT_TRUE(log.empty());
    MoveTo(320, 360, 1);
    MoveTo(330, 360, 1);
    Up(900, 360, 2);
    engine.Step();
    EXPECT_EQ(log, (Log{"L:begindrag", "L:drag15", "L:drag10", "R:up", "R:click1", "R:exit"}));
    log.clear();
    Up(330, 360, 1);
    engine.Step();
    // The press ends where the drag does, and a drag is no click.
    EXPECT_EQ(log, (Log{"L:up", "L:enddrag", "L:exit"}));
    log.clear();

    // The mouse hovers in and out, double-clicks and scrolls.
    MoveTo(300, 360);
    MoveTo(900, 360);
    engine.Step();
    EXPECT_EQ(log, (Log{"L:enter", "L:exit", "R:enter"}));
    log.clear();
    Tap(900, 360);
    Tap(900, 360);
    EXPECT_EQ(log, (Log{"R:down", "R:up", "R:click1", "R:down", "R:up", "R:click2"}));
    log.clear();
    Push(InputEvent::WheelEvent(900, 360, -3));
    engine.Step();
    EXPECT_EQ(log, (Log{"R:scroll-3"}));
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
}

} // namespace
TEST_F(PointerRoutingTest, EveryHandlerOnTheObjectHearsTheEventAndNoneAboveIt)
{
    Log log;
    GameObject& parent = Box("Parent", 640, 360, 300, 300);
    parent.AddComponent<Recorder>(log);
    int clicks = 0;
    Button& button = CountingButton("Item", 640, 360, clicks, &parent);
    button.GetGameObject().AddComponent<Recorder>(log);
    Tap(640, 360);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"Item:enter", "Parent:enter", "Item:down", "Item:up", "Item:click1"}));
}

} // namespace UiTest
