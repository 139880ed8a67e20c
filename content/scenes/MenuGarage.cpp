/*
 * Builds two menu windows from code: the garage, with the car list, a preview and tabbed pickers,
 * and the dialog for adding a car. Widgets are placed first and wired to their view, and the
 * window's presenter is added last. Lists in both windows come from MakeProductList, which sets up
 * scrolling and a template for rows of selectable cells. Callbacks that outlive the building code
 * hold Refs to widgets and test them before use.
 */
#include "content/scenes/MenuGarage.h"

#include "content/scenes/MenuWindows.h"
#include "content/ui/MenuWidgets.h"
#include "game/core/common/MontaroApp.h"
#include "game/core/ui/WindowManager.h"
#include "game/menus/CarColorCustomizationPresenter.h"
#include "game/menus/CarCustomizationWindowPresenter.h"
#include "game/menus/CarItemCustomizationPresenter.h"
#include "game/menus/CarSelectionPresenter.h"
#include "game/menus/CarSkinCustomizationPresenter.h"
#include "game/menus/ProductListController.h"
#include "game/menus/ProductListItemView.h"
#include "game/menus/SelectCarTypePresenter.h"
#include "game/menus/components/ListItemSelector.h"
#include "game/models/application/CarData.h"
#include "game/models/application/Colors.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/previews/CarRenderPresenter.h"
#include "game/previews/CarRenderSystem.h"
#include "game/previews/CarRenderView.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

#include <array>
#include <string>

using namespace Runtime;
using namespace Runtime::UI;
using namespace Montaro::Models::Application;
using Hollowpine::Core::UI::WindowManager;

namespace
{

// Looks a colour up by palette and index. A missing colour table, palette or entry gives the light
// panel colour, so a bad index still paints something plain.
Color PaletteColor(const GameDesignDatabase& gdd, Colors::PaletteType palette, int index)
{
    const ColorsPalette* colors = gdd.Colors ? gdd.Colors->GetPalette(palette) : nullptr;
    const ColorData* color = colors ? colors->GetColor(index) : nullptr;
    return color ? color->Color : MenuLook::PanelLight;
}

// Until the car render system is connected, the preview is a plain painted board: the body in the
// first colour, a stripe in the second, the thrusters in the third, and the look written below.
CarCustomizationWindowView::CarPreview PlaceholderPreview(MenuWidgets& ui, Transform& parent)
{
    Image& body = ui.Box("CarPreview", parent, {0, 60}, {540, 340}, MenuLook::PanelLight);
    Image& stripe = ui.Box("PreviewStripe", body.GetTransform(), {0, 0}, {540, 70}, MenuLook::Panel);
    Image& thrusters =
        ui.Box("PreviewThrusters", body.GetTransform(), {210, -130}, {90, 56}, MenuLook::Panel);
    Text& look =
        ui.Label("PreviewLook", parent, {0, -190}, {620, 90}, "", 26.0f, false, TextAnchor::MiddleCenter);
    // The painting takes no pointer input, so it does not block what lies around or behind it.
    for (Graphic* g :
         {static_cast<Graphic*>(&body), static_cast<Graphic*>(&stripe), static_cast<Graphic*>(&thrusters)})
        g->SetRaycastTarget(false);
    return [body = Ref<Image>(&body), stripe = Ref<Image>(&stripe), thrusters = Ref<Image>(&thrusters),
            look = Ref<Text>(&look)](std::shared_ptr<CarData> car, std::shared_ptr<UserAvatar>)
    {
        // The database is looked up on each call and not captured, so the preview can be built
        // before it is there. Until then, or without a car, the board keeps its last look.
        MontaroApp* app = MontaroApp::Instance();
        std::shared_ptr<GameDesignDatabase> gdd = app ? app->Get<GameDesignDatabase>("GDD") : nullptr;
        if (!car || !gdd || !body || !stripe || !thrusters || !look)
            return;
        // Only the car itself is checked; its Graphics, Decal and RoofItem are expected to be set.
        const CarGraphics& g = *car->Graphics;
        // Body and stripe share the body palette, while the thrusters have their own, so the same
        // index can mean different colours in the two.
        body->SetColor(PaletteColor(*gdd, Colors::PaletteType::Body, g.Color0()));
        stripe->SetColor(PaletteColor(*gdd, Colors::PaletteType::Body, g.Color1()));
        thrusters->SetColor(PaletteColor(*gdd, Colors::PaletteType::Thruster, g.Color2()));
        const Car* type = gdd->Cars.Find(car->CarID);
        // The name comes from the car's type, or from the car itself if the type is not in the
        // database. Skin and colours count from 0 in the data and are shown from 1, so colours 0,
        // 2, 1 read "1/3/2"; the decal and roof values are shown as stored.
        look->SetText((type ? type->Name : car->Name) + ", skin " + std::to_string(g.SkinID() + 1) +
                      ", colours " + std::to_string(g.Color0() + 1) + "/" + std::to_string(g.Color1() + 1) +
                      "/" + std::to_string(g.Color2() + 1) + "\ndecal " + std::to_string(g.Decal->ID()) +
                      " at " + std::to_string(g.Decal->Position()) + ", roof " +
                      std::to_string(g.RoofItem->ID()) + " at " + std::to_string(g.RoofItem->Position()));
    };
}

// The selected car on a turntable: rendered off screen every frame by the car render system, turned by
// a drag, with its look written below. The painted board stands in where the menu was started without
// the render system (a scene started directly, not through "Boot").
CarCustomizationWindowView::CarPreview TurntablePreview(MenuWidgets& ui, Transform& parent)
{
    // Made in either case: it is the whole preview without the render system and the source of the
    // written look with it.
    CarCustomizationWindowView::CarPreview board = PlaceholderPreview(ui, parent);
    if (!CarRenderSystem::IsCreated())
        return board;
    // The board keeps writing the look; the turntable covers its painting.
    GameObject& go = ui.Rect("CarPicture", parent, {0, 80}, {600, 420});
    Image& image = go.AddComponent<Image>();
    go.AddComponent<CarRenderView>(&image);
    auto& picture = go.AddComponent<CarRenderPresenter>(RenderType::PerFrame, CameraType::WholeCar);
    return [board = std::move(board), picture = Ref<CarRenderPresenter>(&picture)](
               std::shared_ptr<CarData> car, std::shared_ptr<UserAvatar> avatar)
    {
        // The board must come first, because SetData below is given the two pointers by move and
        // leaves them empty.
        board(car, avatar);
        if (picture && car)
            picture->SetData(std::move(car), std::move(avatar));
    };
}

// One tab's page with its picker presenter.
template <class TPresenter, class... Args>
GameObject& Page(MenuWidgets& ui, Transform& parent, const char* name, Args&&... args)
{
    // The list and the presenter share this one object: MakeProductList puts the
    // ProductListController on it before the presenter is added. Four cells of 170 with three gaps
    // of 12 take 716 of the 760 available. Further arguments go on to the presenter's constructor.
    GameObject& page = ui.Rect(name, parent, {0, -60}, {760, 700});
    MakeProductList(ui, page, {0, 0}, {760, 700}, {170, 120}, 4);
    page.AddComponent<TPresenter>(std::forward<Args>(args)...);
    return page;
}

void BuildGarage(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "CarCustomizationWindow");
    auto& view = go.AddComponent<CarCustomizationWindowView>();
    view.SetCancelable(true);
    view.SetShowClosingLayer(false);
    GameObject& content = ui.Rect("Content", go.GetTransform(), {0, 0}, {1920, 1080});
    Transform& c = content.GetTransform();

    // Left: the player's cars, then the new-car cell.
    GameObject& cars = ui.Box("Cars", c, {-740, -50}, {400, 860}, MenuLook::Panel).GetGameObject();
    GameObject& carList = ui.Rect("CarList", cars.GetTransform(), {0, 0}, {400, 860});
    MakeProductList(ui, carList, {0, 0}, {360, 820}, {360, 90}, 1);
    carList.AddComponent<CarSelectionPresenter>();

    // Centre: the selected car.
    GameObject& preview = ui.Rect("Preview", c, {-200, 0}, {600, 700});
    // The view keeps the returned function and calls through it, so it need not know whether it
    // drives the turntable or the painted board.
    view.SetCarPreview(TurntablePreview(ui, preview.GetTransform()));

    // Right: the tabs and their pickers.
    GameObject& right = ui.Box("Customize", c, {520, -50}, {800, 860}, MenuLook::Panel).GetGameObject();
    Transform& r = right.GetTransform();
    GameObject& tabsObject = ui.Rect("Tabs", r, {0, 370}, {780, 70});
    auto& group = tabsObject.AddComponent<ToggleGroup>();
    // Names, captions and pages are matched by position, so a new or moved tab has to change in
    // all three lists. The arrays have a fixed size: a missing entry would compile as null and
    // fail in the loop below.
    const std::array<const char*, CarCustomization::TabCount> names{"Body",   "Color0", "Color1",
                                                                    "Color2", "Decals", "Roof"};
    const std::array<const char*, CarCustomization::TabCount> captions{"Skin",   "Colour 1", "Colour 2",
                                                                       "Thrust", "Decal",    "Roof"};
    GameObject& pages = ui.Rect("Pages", r, {0, 0}, {780, 860});
    // The entries of a braced list are evaluated from left to right, so the pages are created in
    // tab order. The 0 and 1 tell the two body colour pages which colour they edit.
    std::array<GameObject*, CarCustomization::TabCount> page{
        &Page<CarSkinCustomizationPresenter>(ui, pages.GetTransform(), "SkinPage"),
        &Page<CarBodyColorCustomizationPresenter>(ui, pages.GetTransform(), "Color0Page", 0),
        &Page<CarBodyColorCustomizationPresenter>(ui, pages.GetTransform(), "Color1Page", 1),
        &Page<CarThrusterColorCustomizationPresenter>(ui, pages.GetTransform(), "Color2Page"),
        &Page<CarDecalsCustomizationPresenter>(ui, pages.GetTransform(), "DecalsPage"),
        &Page<CarRoofCustomizationPresenter>(ui, pages.GetTransform(), "RoofPage"),
    };
    std::array<Toggle*, CarCustomization::TabCount> tabs{};
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        // Tabs are 122 wide at steps of 130, which leaves gaps of 8. Six of them have their
        // centres from -325 to 325, so the row is centred in its 780 wide strip.
        GameObject& tabObject =
            ui.Rect(names[i], tabsObject.GetTransform(), {-325.0f + 130.0f * i, 0}, {122, 64});
        Image& face = tabObject.AddComponent<Image>();
        face.SetColor(MenuLook::PanelLight);
        Toggle& tab = tabObject.AddComponent<Toggle>();
        tab.SetTargetGraphic(&face);
        // A bar 6 high centred at -29 covers -32 to -26, the bottom edge of a tab 64 high.
        Image& mark = ui.Box("Check", tabObject.GetTransform(), {0, -29}, {122, 6}, MenuLook::Accent);
        mark.SetRaycastTarget(false);
        tab.SetCheckMark(&mark);
        ui.Label("Caption", tabObject.GetTransform(), {0, 0}, {118, 64}, captions[i], 22.0f, true,
                 TextAnchor::MiddleCenter);
        // The first tab starts on. Nothing is notified, and the page is switched by hand just
        // below, so the start state does not depend on callbacks that are not subscribed yet.
        tab.SetIsOnWithoutNotify(i == 0);
        tab.SetGroup(&group);
        page[i]->SetActive(i == 0);
        // A tab only looks after its own page. When another is picked, the group turns the old tab
        // off, and that tab's callback hides its page.
        tab.onValueChanged.Subscribe(
            [target = Ref<GameObject>(page[i])](bool on)
            {
                if (target)
                    target->SetActive(on);
            });
        tabs[i] = &tab;
    }
    view.SetTabs(tabs);
    // Only the content is hidden; the window object stays active with its view and presenter, so
    // it can be opened later.
    content.SetActive(false);
    // Added last, when the view already has its preview and tabs.
    go.AddComponent<CarCustomizationWindowPresenter>();
}

void BuildCarType(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "SelectCarTypeWindow");
    auto& view = go.AddComponent<SelectCarTypeView>();
    view.SetCancelable(true);
    // Marked additive, unlike the garage window, since it is a small dialog and does not fill the
    // screen.
    view.SetAdditive(true);
    GameObject& panel =
        ui.Box("Panel", go.GetTransform(), {0, 0}, {900, 600}, MenuLook::Panel).GetGameObject();
    ui.Label("CarTypeTitle", panel.GetTransform(), {0, 240}, {800, 70}, "Add a car", 40.0f, true,
             TextAnchor::MiddleCenter);
    GameObject& list = ui.Rect("CarTypes", panel.GetTransform(), {0, -40}, {820, 440});
    // Three cells of 260 with two gaps of 12 make 804, which fits the 820 of the list.
    view.SetProductList(&MakeProductList(ui, list, {0, 0}, {820, 440}, {260, 100}, 3));
    panel.SetActive(false);
    go.AddComponent<SelectCarTypePresenter>();
}

} // namespace

void BuildGarageWindows(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    BuildGarage(ui, manager, camera);
    BuildCarType(ui, manager, camera);
}

// Puts a scrolling grid on the host: a clipped viewport, a content rect that moves inside it, and
// a recycling list that fills it with rows made from a template. A list entry is a whole row, so
// cell height is the row height and the columns are laid out inside the row. The caller must see
// that the cells and their gaps fit into size.x, as nothing here checks it.
ProductListController& MakeProductList(MenuWidgets& ui, GameObject& host, Vector2 at, Vector2 size,
                                       Vector2 cell, int columns)
{
    const float spacing = 12.0f;
    auto& products = host.AddComponent<ProductListController>();
    GameObject& viewport = ui.Rect("Cells", host.GetTransform(), at, size);
    // Fully transparent, yet it gives the viewport a surface for the pointer, so a drag that
    // starts in a gap between cells still scrolls.
    viewport.AddComponent<Image>().SetColor({0, 0, 0, 0});
    viewport.AddComponent<RectMask>();
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    GameObject& content = ui.Rect("Content", viewport.GetTransform(), {0, 0}, {0, 0});
    RectTransform& contentRect = *content.GetComponent<RectTransform>();
    // Anchored along the viewport's whole top edge with the pivot at the top: the width follows
    // the viewport and added height grows downwards. The size of zero given above is therefore
    // only a start value.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    RecyclingList& list = viewport.AddComponent<RecyclingList>();
    list.SetSpacing(spacing);
    // The controller is told about columns and row height here; both must agree with what the row
    // template below builds from the same values.
    products.SetScroller(&list);
    products.SetCellColumnCount(columns);
    products.SetCellHeight(cell.y);
    // A row: `columns` items from the left edge, each a button with its caption and selected frame.
    products.SetPrefab(Hollowpine::Core::Architecture::MakeObjectTemplate<ProductListItemView>(
        "ProductRow",
        [ui, content = Ref<Transform>(&content.GetTransform()), size, cell, columns,
         spacing]() mutable -> ProductListItemView&
        {
            // Runs when a row is wanted, which can be after MakeProductList has returned. That is
            // why the widget builder and the sizes are captured by copy and the content through a
            // Ref.
            GameObject& row = ui.Rect("Row", *content, {0, 0}, {size.x, cell.y});
            auto& view = row.AddComponent<ProductListItemView>();
            for (int i = 0; i < columns; ++i)
            {
                // Centres are measured from the middle of the row. For a width of 760 and cells of
                // 170 with gaps of 12 they are -295, -113, 69 and 251; the last cell ends at 336,
                // and the 44 left over stay free on the right.
                const float x = -size.x * 0.5f + cell.x * 0.5f + static_cast<float>(i) * (cell.x + spacing);
                GameObject& item = ui.Rect("Item", row.GetTransform(), {x, 0}, cell);
                Image& face = item.AddComponent<Image>();
                face.SetColor(MenuLook::PanelLight);
                Button& button = item.AddComponent<Button>();
                button.SetTargetGraphic(&face);
                auto& selector = item.AddComponent<ListItemSelector>();
                // The button only passes the click to the selector, so the choice is handled in
                // one place and not by the button.
                button.onClick.Subscribe(
                    [selector = Ref<ListItemSelector>(&selector)]
                    {
                        if (selector)
                            selector->Select();
                    });
                // The text box is 16 narrower than the cell, which leaves a margin of 8 on either
                // side.
                Text& caption = ui.Label("Caption", item.GetTransform(), {0, 0}, {cell.x - 16.0f, cell.y}, "",
                                         24.0f, true, TextAnchor::MiddleCenter);
                // The selected item's frame: four bars around the edge.
                GameObject& frame =
                    ui.Rect(ProductListItemView::SelectedOverlayName, item.GetTransform(), {0, 0}, cell);
                const float t = 6.0f;
                // Each bar is moved in by half its thickness, so the frame stays inside the cell.
                // In a cell 120 high the top bar is centred at 60 - 3 = 57 and covers 54 to 60.
                // The bars take no raycasts, so a click on the frame still reaches the button.
                for (const auto& [pos, sz] : std::array<std::pair<Vector2, Vector2>, 4>{
                         {{{0, cell.y * 0.5f - t * 0.5f}, {cell.x, t}},
                          {{0, -cell.y * 0.5f + t * 0.5f}, {cell.x, t}},
                          {{-cell.x * 0.5f + t * 0.5f, 0}, {t, cell.y}},
                          {{cell.x * 0.5f - t * 0.5f, 0}, {t, cell.y}}}})
                    ui.Box("Edge", frame.GetTransform(), pos, sz, MenuLook::Accent).SetRaycastTarget(false);
                // Hidden until the row view shows it for the selected item.
                frame.SetActive(false);
                // Items are registered from left to right, so their order in the view is the
                // column order. The row always gets the full number of items, even if the last row
                // of products has fewer to show.
                view.AddItem(selector, &face, &caption, &frame);
            }
            return view;
        }));
    return products;
}
