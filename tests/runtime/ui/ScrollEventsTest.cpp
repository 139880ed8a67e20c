#include "UiFixture.h"

#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/ScrollRect.h"

#include <string>

using namespace UiTest;

namespace
{
// Rows with a hit-testable image each, named by their index.
class ImageRows final : public IRecyclingListSource
{
public:
    explicit ImageRows(Scene& scene) : _scene(scene) {}
    int RowCount() const override { return 1000; }
    GameObject& MakeCell(Transform& content) override
    {
        GameObject& cell = _scene.CreateGameObject("Cell");
        cell.GetTransform().SetParent(&content, false);
        cell.AddComponent<RectTransform>();
        cell.AddComponent<Image>();
        return cell;
    }
    void BindCell(GameObject& cell, int row) override { cell.SetName("Row " + std::to_string(row)); }

private:
    Scene& _scene;
};
} // namespace

class ScrollEventsTest : public UiFixture
{
protected:
    // A 200 × 300 list centred at screen (640, 360) with rows of 50 and no coasting, so each
    // position is what the pointer did.
    void SetUp() override
    {
        GameObject& view = Box("List", 640, 360, 200, 300);
        view.AddComponent<Image>(); // the gaps between rows catch the pointer too
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& content = scene.CreateGameObject("Content");
        content.GetTransform().SetParent(&view.GetTransform(), false);
        scroll->SetContent(&content.AddComponent<RectTransform>());
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);
        scroll->SetScrollSensitivity(50);
        list = &view.AddComponent<RecyclingList>();
        list->SetRowHeight(50);
        list->SetMargin(0);
        list->SetSource(std::make_shared<ImageRows>(scene));
        engine.Step();
    }
    float Y() const { return scroll->Content()->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RecyclingList* list = nullptr;
};

TEST_F(ScrollEventsTest, ADragAndTheWheelThroughTheEventSystemScrollTheList)
{
    ASSERT_EQ(list->FirstBoundRow(), 0);
    // Pressed on a row, pulled up 150 pixels (past the drag threshold), released.
    Down(640, 300);
    engine.Step();
    MoveTo(640, 320);
    engine.Step();
    MoveTo(640, 450);
    engine.Step();
    EXPECT_TRUE(scroll->Dragging());
    Up(640, 450);
    engine.Step();
    EXPECT_FALSE(scroll->Dragging());
    EXPECT_FLOAT_EQ(Y(), 130.0f); // from where the drag began, 20 pixels in
    EXPECT_EQ(list->FirstBoundRow(), 2);
    EXPECT_NE(list->CellForRow(2), nullptr);

    // Three notches towards the user show what is below; one away brings 50 back.
    Push(InputEvent::WheelEvent(640, 360, -3));
    engine.Step();
    EXPECT_FLOAT_EQ(Y(), 280.0f);
    Push(InputEvent::WheelEvent(640, 360, 1));
    engine.Step();
    EXPECT_FLOAT_EQ(Y(), 230.0f);
    EXPECT_EQ(list->FirstBoundRow(), 4);

    // Outside the list neither moves it.
    Push(InputEvent::WheelEvent(100, 100, -3));
    engine.Step();
    Down(100, 100);
    MoveTo(100, 300);
    Up(100, 300);
    engine.Step();
    EXPECT_FLOAT_EQ(Y(), 230.0f);
}
