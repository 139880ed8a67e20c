/*
 * Puts a list controller on top of a recycling list and checks how a flat run of items becomes
 * rows of cells. A small subclass of the controller fills each cell with the index of its first
 * item and records what is picked. The tests hand data to the controller, step the engine so the
 * scene starts, then look at the list's rows or call Selected on a cell as a click would. The
 * index passed to Selected counts through the whole data, not within the row.
 */
#include "tests/runtime/ui/UiFixture.h"

#include "game/menus/components/ListController.h"
#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/ScrollRect.h"

#include <string>
#include <utility>
#include <vector>

using namespace UiTest;

namespace
{
// Remembers the index it was last filled with, so a test can tell which row a reused cell now
// stands for.
class NumberCell final : public ListItemView
{
public:
    int first = -1;
};

// Records what the controller hands its subclass.
class NumberList final : public ListController<NumberCell, std::string>
{
public:
    std::vector<std::pair<int, std::string>> picked; // the cell's first index, the item

protected:
    void SetCellData(NumberCell& cell, const std::vector<std::string>&, int first) override
    {
        cell.first = first;
    }
    // Runs when a cell's Selected names an item that exists. Storing the cell's own first index
    // beside the item shows that the right cell came along with it.
    void OnCellSelect(NumberCell& cell, const std::string& item) override
    {
        picked.emplace_back(cell.first, item);
    }
};

std::vector<std::string> Items(int count)
{
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back("Item " + std::to_string(i));
    return items;
}
} // namespace

class ListControllerTest : public UiFixture
{
protected:
    // A 200 × 300 list; the controller is told about it before the scene's first frame.
    void SetUp() override
    {
        GameObject& view = Box("List", 640, 360, 200, 300);
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& content = scene.CreateGameObject("Content");
        content.GetTransform().SetParent(&view.GetTransform(), false);
        scroll->SetContent(&content.AddComponent<RectTransform>());
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        list = &view.AddComponent<RecyclingList>();
        list->SetMargin(0);
        controller = &scene.CreateGameObject("Controller").AddComponent<NumberList>();
        controller->SetScroller(list);
        controller->SetCellHeight(50);
        // The factory adds the RectTransform before the cell component and puts each new cell in
        // the fixture's scene, which is why it captures the fixture.
        controller->SetPrefab(Hollowpine::Core::Architecture::MakeObjectTemplate<NumberCell>(
            "NumberCell",
            [this]() -> NumberCell&
            {
                GameObject& cell = scene.CreateGameObject("NumberCell");
                cell.AddComponent<RectTransform>();
                return cell.AddComponent<NumberCell>();
            }));
    }
    // The row must have a live cell at the time of the call, so callers ask for rows that are in
    // view.
    NumberCell& CellOfRow(int row)
    {
        GameObject* cell = list->CellForRow(row);
        EXPECT_NE(cell, nullptr) << "row " << row;
        return *cell->GetComponent<NumberCell>();
    }

    ScrollRect* scroll = nullptr;
    RecyclingList* list = nullptr;
    NumberList* controller = nullptr;
};

TEST_F(ListControllerTest, ElevenItemsInFiveColumnsMakeThreeRowsNamedByTheirIndices)
{
    controller->SetData(Items(11)); // before the start: shown once the scene starts
    EXPECT_EQ(list->LiveCellCount(), 0);
    engine.Step();

    EXPECT_EQ(controller->NumberOfCells(), 3);
    // Three rows of 50 with no margin make 150, half the height of the view, so all rows are bound
    // at once.
    EXPECT_FLOAT_EQ(scroll->Content()->Size().y, 150.0f);
    EXPECT_EQ(list->LastBoundRow(), 2);
    EXPECT_EQ(CellOfRow(0).Name(), "Cell 0 to 4");
    EXPECT_EQ(CellOfRow(1).Name(), "Cell 5 to 9");
    // The name covers the full width of the row, although item 10 is the last one there is.
    EXPECT_EQ(CellOfRow(2).Name(), "Cell 10 to 14");
    EXPECT_EQ(CellOfRow(2).first, 10);

    // Once the scene has started, new data takes effect inside the call; no step is needed before
    // the cells are gone.
    controller->SetData({});
    EXPECT_EQ(controller->NumberOfCells(), 0);
    EXPECT_EQ(list->LiveCellCount(), 0);
    // Ten items fill two rows of five exactly, so rounding up must not add an empty third row.
    controller->SetData(Items(10));
    EXPECT_EQ(controller->NumberOfCells(), 2);
}

TEST_F(ListControllerTest, ACellReportsItsItemOnceEvenAfterBeingRecycled)
{
    controller->SetData(Items(1000)); // 200 rows, 6 in view
    engine.Step();
    std::vector<std::pair<int, std::string>> raised;
    auto sub = controller->OnCellSelected.SubscribeScoped([&](int i, const std::string& item)
                                                          { raised.emplace_back(i, item); });

    list->JumpToRow(100); // every cell now shows another row than it was made for
    // Row 101 starts at 101 × 5 = 505, so 507 is the third item in that cell.
    NumberCell& cell = CellOfRow(101);
    EXPECT_EQ(cell.Name(), "Cell 505 to 509");
    cell.Selected(507);
    // A second entry here would mean the cell was hooked up again when it was reused.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_pair(507, std::string("Item 507")));
    ASSERT_EQ(controller->picked.size(), 1u);
    EXPECT_EQ(controller->picked[0], std::make_pair(505, std::string("Item 507")));

    // Row 0 has a cell again after the reload, and one selection still adds one report.
    controller->Reload();
    CellOfRow(0).Selected(3);
    EXPECT_EQ(raised.size(), 2u);

    // An index past the data (a cell's empty slot) reports nothing.
    CellOfRow(0).Selected(1000);
    CellOfRow(0).Selected(-1);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(controller->picked.size(), 2u);
}

TEST_F(ListControllerTest, SquaredCellsAreAsHighAsAColumnIsWide)
{
    list->SetSpacing(10);
    controller->SetSquaredCell(true);
    controller->SetCellColumnCount(4);
    controller->SetData(Items(8));
    engine.Step();
    // Four columns leave three gaps of 10, so 170 of the 200 are shared out and each cell is 42.5
    // wide. That replaces the height of 50 from SetUp.
    EXPECT_FLOAT_EQ(controller->CellHeight(), (200.0f - 30.0f) / 4.0f);
    EXPECT_FLOAT_EQ(list->RowHeight(), 42.5f);
}
