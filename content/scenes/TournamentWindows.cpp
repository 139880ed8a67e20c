/*
 * Builds the windows of the tournament menu in code, along with the source of track lengths that
 * the race cards use. Each window is made in the same order: its object and view, a content object
 * with the widgets, the widgets handed to the view, the content switched off, and the presenter
 * last. Clicks travel from a button through OnClick to a method of the view. The smaller builders
 * make the cards, badges, spinners and lists that the windows share; each adds its own view and
 * presenter where it needs them and returns the part its caller has to connect.
 */
#include "content/scenes/TournamentWindows.h"

#include "content/scenes/MenuGarage.h"

#include "content/scenes/MenuWindows.h"
#include "content/scenes/Track_Scenes.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackSpline.h"
#include "content/ui/AvatarBackgrounds.h"
#include "content/ui/AvatarFonts.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/RaceMinimaps.h"
#include "game/core/architecture/ObjectTemplate.h"
#include "game/core/tween/TweenColor.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/core/tween/TweenRotation.h"
#include "game/core/ui/WindowManager.h"
#include "game/interface/windows/DriverDataPresenter.h"
#include "game/interface/windows/LeaderboardEntryPresenter.h"
#include "game/interface/windows/LeaderboardEntryView.h"
#include "game/interface/windows/LeaderboardPresenter.h"
#include "game/interface/windows/LeaderboardView.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/AvatarTextSizeSetter.h"
#include "game/menus/AvatarView.h"
#include "game/menus/CreateTournamentPresenter.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/ExtendedRaceDataPresenter.h"
#include "game/menus/JoinTournamentPresenter.h"
#include "game/menus/NewCreatedTournamentPresenter.h"
#include "game/menus/RaceDataPresenter.h"
#include "game/menus/SelectRacePresenter.h"
#include "game/menus/ShareTournamentPresenter.h"
#include "game/menus/TournamentColumnCellView.h"
#include "game/menus/TournamentEntryPresenter.h"
#include "game/menus/TournamentListView.h"
#include "game/menus/TournamentWindowPresenter.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/menus/UserProfileView.h"
#include "game/menus/components/LoadingButton.h"
#include "game/menus/components/TabItem.h"
#include "game/menus/components/TabsController.h"
#include "game/models/application/Race.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/GridLayoutGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Text.h"

#include <map>
#include <string>
#include <vector>

using namespace Runtime;
using namespace Runtime::UI;
using Hollowpine::Core::UI::WindowManager;
namespace Tween2 = Hollowpine::Core::Tween2;

namespace
{
// A tournament card is 180 high, so a cell of 195 leaves 15 units between one row and the next.
constexpr float EntryCellHeight = 195.0f;
constexpr float LeaderboardRowHeight = 56.0f;

// Connects a button to a view's method. The Ref turns the click into nothing once the view is
// gone. V is deduced from both the view and the method, so the method has to be declared in the
// view's own class; one inherited from a base would not compile here.
template <class V> void OnClick(Button& button, V& view, void (V::*handler)())
{
    button.onClick.Subscribe(
        [view = Ref<V>(&view), handler]
        {
            if (view)
                ((*view).*handler)();
        });
}

// A pop-up: a window over the one below, with the dimming layer; back or a click beside it closes it.
GameObject& PopUpPanel(MenuWidgets& ui, Hollowpine::Core::UI::WindowView& view, Vector2 size)
{
    // Both flags belong to the window's view, while the returned panel is the content. The caller
    // fills the panel and switches it off when done.
    view.SetCancelable(true);
    view.SetAdditive(true);
    return ui.Box("Panel", view.GetTransform(), {0, -30}, size, MenuLook::Panel).GetGameObject();
}

// A turning mark over a button while its request runs; the button's caption hides meanwhile.
LoadingButton& AddSpinner(MenuWidgets& ui, Button& button)
{
    // The spinner is a child of the button, but LoadingButton goes on the button itself, so it
    // stays reachable while the spinner is switched off.
    GameObject& host = button.GetGameObject();
    GameObject& spinner = ui.Rect("Spinner", host.GetTransform(), {0, 0}, {44, 44});
    ui.Box("Mark", spinner.GetTransform(), {0, 14}, {10, 18}, MenuLook::Ink).SetRaycastTarget(false);
    ui.Box("Mark2", spinner.GetTransform(), {0, -14}, {10, 18}, MenuLook::Muted).SetRaycastTarget(false);
    auto& turn = spinner.AddComponent<Tween2::TweenRotation>();
    turn.SetTarget(&spinner.GetTransform());
    turn.SetFrom({0, 0, 0});
    turn.SetTo({0, 0, -360});
    // One full turn takes 0.8 seconds, which is 450 degrees a second. The straight curve set below
    // keeps that speed even, so no jerk shows where one turn joins the next.
    turn.SetDuration(0.8f);
    turn.SetLoopCount(0);
    // Keeps the mark turning even when game time is slowed or stopped.
    turn.SetIgnoreTimeScale(true);
    turn.SetCurve(AnimationCurve::Linear(0, 0, 1, 1));
    auto& player = spinner.AddComponent<Tween2::TweenPlayer>();
    player.SetGroup({Ref<Tween2::Tween>(&turn)});
    // Switched off after the tween and its player are set up, so nothing turns before a request
    // starts.
    spinner.SetActive(false);
    auto& loading = host.AddComponent<LoadingButton>();
    loading.SetTween(&player);
    // A button without a child of this name still gets a working spinner; there is just no caption
    // to hide.
    if (Transform* caption = host.GetTransform().Find("Caption"))
        loading.SetButtonStateOrig(&caption->GetGameObject());
    return loading;
}

// The race part of a card: name, lap length and ground, and the track's minimap picture.
RaceDataPresenter& RaceCard(MenuWidgets& ui, Transform& parent, Vector2 at, float width, bool withMinimap)
{
    // The second line is split in halves around the centre. With a width of 760 the length and the
    // ground are each 380 wide, centred at -190 and 190, so they meet in the middle without
    // overlapping.
    GameObject& go = ui.Rect("RaceCard", parent, at, {width, 90});
    Text& name = ui.Label("RaceName", go.GetTransform(), {0, 20}, {width, 44}, "", 30.0f, true);
    Text& length =
        ui.Label("RaceLength", go.GetTransform(), {-width * 0.25f, -24}, {width * 0.5f, 40}, "", 26.0f);
    length.SetColor(MenuLook::Muted);
    Text& material =
        ui.Label("RaceMaterial", go.GetTransform(), {width * 0.25f, -24}, {width * 0.5f, 40}, "", 26.0f);
    material.SetColor(MenuLook::Muted);
    // Stays null for cards without a picture, and the view is handed that null.
    Image* minimap = nullptr;
    if (withMinimap)
    {
        // The picture lies outside the card's own rectangle: centred 250 above it and 340 high, it
        // reaches from 80 to 420 above the card's centre. A caller that asks for it has to leave
        // that room free.
        minimap = &ui.Box("RaceMinimap", go.GetTransform(), {0, 250}, {340, 340}, {1, 1, 1, 0.04f});
        minimap->SetRaycastTarget(false);
    }
    go.AddComponent<RaceDataView>().SetWidgets(&name, &length, &material, nullptr, minimap);
    auto& presenter = go.AddComponent<RaceDataPresenter>();
    presenter.SetTrackInfo(MenuRaceTrackInfo());
    // The pictures are captured with the function, so the presenter can ask for one long after
    // this builder has returned. Without pictures each index gives null.
    if (withMinimap)
        presenter.SetRaceMinimaps([pictures = RaceMinimaps::ForGame()](int index) -> std::shared_ptr<Sprite>
                                  { return pictures ? pictures->Get(index) : nullptr; });
    return presenter;
}

// The owner's racing-number badge: the avatar's background picture with its number over it.
AvatarPresenter& OwnerBadge(MenuWidgets& ui, Transform& parent, Vector2 at, float side)
{
    GameObject& go = ui.Rect("OwnerAvatar", parent, at, {side, side});
    Image& background = ui.Box("Background", go.GetTransform(), {0, 0}, {side, side}, Color::White());
    // The badge shows the catalogue's picture for a missing object until an avatar is set.
    background.SetSprite(AvatarBackgroundCatalog()->MissingObject());
    background.SetRaycastTarget(false);
    // The number's box is 92 percent of the badge, so the digits keep off the edge: a badge of 64
    // gives a box of about 59.
    Text& number = ui.Label("Number", go.GetTransform(), {0, 0}, {side * 0.92f, side * 0.92f}, "", 30.0f,
                            true, TextAnchor::MiddleCenter);
    // The size setter sits on the number's own object and is also given to the view, next to the
    // text and the background it works with.
    auto& size = number.GetGameObject().AddComponent<AvatarTextSizeSetter>();
    go.AddComponent<AvatarView>().SetWidgets(&number, &background, &size);
    auto& presenter = go.AddComponent<AvatarPresenter>();
    presenter.SetCatalogues(AvatarBackgroundCatalog(), AvatarFontPresetsAsset());
    return presenter;
}

// A race card with its tournament beside: the owner's badge, name, creator and status.
ExtendedRaceDataPresenter& ExtendedCard(MenuWidgets& ui, Transform& parent, Vector2 at, float width,
                                        Vector2 racePlace, Vector2 partPlace, bool withMinimap)
{
    // The two places are offsets from this card's centre, so the same parts serve the narrow list
    // entry, with the halves at -42 and 40, and the tall card of the custom race window, with them
    // at -200 and 300.
    GameObject& go = ui.Rect("ExtendedRaceCard", parent, at, {width, 200});
    RaceDataPresenter& race = RaceCard(ui, go.GetTransform(), racePlace, width - 40.0f, withMinimap);
    GameObject& part = ui.Rect("TournamentPart", go.GetTransform(), partPlace, {width - 40.0f, 100});
    Text& name =
        ui.Label("TournamentName", part.GetTransform(), {-80, 18}, {width - 200.0f, 50}, "", 34.0f, true);
    name.SetColor(MenuLook::Accent);
    Text& creator =
        ui.Label("TournamentCreator", part.GetTransform(), {-80, -26}, {width - 200.0f, 40}, "", 26.0f);
    creator.SetColor(MenuLook::Muted);
    // Placed from the right edge of the part. For a width of 760 the part is 720 wide and its edge
    // is at 360; the status is centred at 280 and 160 wide, so it ends exactly there and begins at
    // 200, where the tournament's name ends.
    Text& status = ui.Label("TournamentStatus", part.GetTransform(), {(width - 40.0f) * 0.5f - 80.0f, 18},
                            {160, 50}, "", 30.0f, true, TextAnchor::MiddleRight);
    // The badge sits under the status. Its top is at -8 and the status ends at -7, so a larger
    // badge or a taller status would make them overlap.
    AvatarPresenter& owner =
        OwnerBadge(ui, part.GetTransform(), {(width - 40.0f) * 0.5f - 40.0f, -40}, 64.0f);
    // Hidden until the view shows it, so a race without a tournament appears as a plain race card.
    part.SetActive(false);
    go.AddComponent<ExtendedRaceDataView>().SetWidgets(&part, &name, &creator, &status,
                                                       &owner.GetGameObject());
    auto& presenter = go.AddComponent<ExtendedRaceDataPresenter>();
    // The presenter is given the race card and the badge, and the view above got the texts: the
    // nested parts keep their own presenters.
    presenter.SetParts(&race, &owner);
    return presenter;
}

// One tournament card of the lists: tap to open it; Leave on the private ones.
TournamentEntryPresenter& EntryCard(MenuWidgets& ui, Transform& parent, Vector2 at)
{
    const Vector2 size{760, 180};
    // The whole card is one button, and its texts and the Leave button are children of it.
    Button& face = ui.MakeButton("TournamentEntry", parent, at, size, "", MenuLook::PanelLight);
    GameObject& go = face.GetGameObject();
    ExtendedRaceDataPresenter& card =
        ExtendedCard(ui, go.GetTransform(), {0, 0}, size.x, {0, -42}, {0, 40}, false);
    auto& view = go.AddComponent<TournamentEntryView>();
    // For a card 760 wide the button is centred at 280 and reaches from 195 to 365, inside the
    // card's edge at 380.
    Button& leave = ui.MakeButton("Leave", go.GetTransform(), {size.x * 0.5f - 100.0f, -55}, {170, 56},
                                  "Leave", MenuLook::Panel);
    // The view gets the button's object so that it can be left out on cards that do not allow
    // leaving.
    view.SetLeaveButton(&leave.GetGameObject());
    OnClick(face, view, &TournamentEntryView::UI_Click);
    OnClick(leave, view, &TournamentEntryView::UI_Remove);
    auto& presenter = go.AddComponent<TournamentEntryPresenter>();
    presenter.SetRaceDataPresenter(&card);
    return presenter;
}

// A scrolling list's viewport with its content, under `parent`.
RecyclingList& ScrollingList(MenuWidgets& ui, Transform& parent, const char* name, Vector2 at, Vector2 size)
{
    GameObject& viewport = ui.Rect(name, parent, at, size);
    viewport.AddComponent<Image>().SetColor({1, 1, 1, 0.02f});
    // Cuts off the rows that scroll past the edges of the viewport.
    viewport.AddComponent<RectMask>();
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    GameObject& rows = ui.GetScene().CreateGameObject("Content");
    rows.GetTransform().SetParent(&viewport.GetTransform(), false);
    // The content hangs from the top edge of the viewport: its anchors span the full width and its
    // pivot is at the top centre, so any height it gets grows downwards. It starts with no height
    // of its own.
    RectTransform& rowsRect = rows.AddComponent<RectTransform>(Vector2{0.0f, 0.0f}, Vector2{0.5f, 1.0f});
    rowsRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rowsRect.SetAnchoredPosition({0.0f, 0.0f});
    scroll.SetContent(&rowsRect);
    scroll.SetHorizontal(false);
    // Stops the list at its ends; it cannot be dragged past the first or last row.
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    return viewport.AddComponent<RecyclingList>();
}

// A row of the list as the recycling list places it: full width, its top at the row's top.
GameObject& ListRow(MenuWidgets& ui, const char* name, float height)
{
    // The row is made without a parent. LeaderboardRow attaches it to the content itself, while
    // the tournament list's template returns it unattached.
    GameObject& row = ui.GetScene().CreateGameObject(name);
    RectTransform& rect = row.AddComponent<RectTransform>(Vector2{0.0f, height}, Vector2{0.5f, 1.0f});
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    return row;
}

TournamentWindowPresenter& BuildTournamentWindow(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "TournamentWindow");
    auto& view = go.AddComponent<TournamentWindowView>();
    view.SetCancelable(true);
    // The content is separate from the window's object, so it can be switched off while the view
    // and the presenter stay on an active object.
    GameObject& content = ui.Rect("Content", go.GetTransform(), {0, 0}, {1920, 1080});
    Transform& c = content.GetTransform();
    ui.Label("PublicTitle", c, {-440, 380}, {900, 70}, "Public tournaments", 40.0f, true);
    OnClick(
        ui.MakeButton("FindTournament", c, {620, 380}, {400, 80}, "Join with a code", MenuLook::PanelLight),
        view, &TournamentWindowView::UI_FindTournamentClick);
    Text& state = ui.Label("PublicState", c, {-300, 310}, {1100, 50}, "", 28.0f);
    state.SetColor(MenuLook::Muted);
    Button& retry = ui.MakeButton("Retry", c, {380, 310}, {220, 60}, "Retry", MenuLook::PanelLight);
    OnClick(retry, view, &TournamentWindowView::UI_RetryClick);
    // Hidden at the start; the view gets the object, next to the state text, to bring it back when
    // loading has to be tried again.
    retry.GetGameObject().SetActive(false);

    RecyclingList& scroller = ScrollingList(ui, c, "TournamentList", {0, -130}, {1580, 780});
    auto& list = content.AddComponent<TournamentListView>();
    list.SetScroller(&scroller);
    list.SetCellHeight(EntryCellHeight);
    // Cells are built by this function whenever the list needs one, which can be after the
    // window's builder has returned. The widgets helper is therefore captured by value, and the
    // lambda is mutable because the builders take the helper by plain reference.
    list.SetPrefab(Hollowpine::Core::Architecture::MakeObjectTemplate<TournamentColumnCellView>(
        "TournamentColumnCell",
        [ui]() mutable -> TournamentColumnCellView&
        {
            GameObject& row = ListRow(ui, "TournamentRow", EntryCellHeight);
            Transform& r = row.GetTransform();
            // The row's pivot is its top edge.
            const float middle = -EntryCellHeight * 0.5f;
            // Two cards to a row: centred at -390 and 390 with a width of 760, they leave a gap of
            // 20 and span 1540 in total, which fits the list's 1580.
            TournamentEntryPresenter& first = EntryCard(ui, r, {-390, middle});
            TournamentEntryPresenter& second = EntryCard(ui, r, {390, middle});
            auto& cell = row.AddComponent<TournamentColumnCellView>();
            // Takes exactly the place of the second card, so the cell has to show one or the
            // other. That lets the create button fill a slot in the grid of cards.
            Button& create = ui.MakeButton("CreateTournament", r, {390, middle}, {760, 180},
                                           "+ Create a tournament", MenuLook::Panel);
            OnClick(create, cell, &TournamentColumnCellView::UI_CreateClick);
            // Spans the whole row and both card places, for a row that serves as the heading above
            // the player's own tournaments.
            GameObject& spacer = ui.Rect("Spacer", r, {0, middle}, {1540, EntryCellHeight});
            ui.Label("PrivateTitle", spacer.GetTransform(), {-320, -40}, {900, 70}, "Your tournaments", 40.0f,
                     true);
            // All four variants are built into each cell, and the cell switches between them. A
            // recycled row can so change its kind without being built again.
            cell.SetWidgets(&first, &second, &create.GetGameObject(), &spacer);
            return cell;
        }));
    view.SetWidgets(&list, &state, &retry.GetGameObject());
    // The content is switched off before the presenter is added; the window shows it when it
    // opens.
    content.SetActive(false);
    return go.AddComponent<TournamentWindowPresenter>();
}

void BuildJoinTournament(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "JoinTournamentWindow");
    auto& view = go.AddComponent<JoinTournamentWindowView>();
    // The panel is the window's content here, in place of the full-screen content object of the
    // larger windows.
    GameObject& panel = PopUpPanel(ui, view, {900, 440});
    Transform& p = panel.GetTransform();
    ui.Label("JoinTitle", p, {0, 150}, {820, 70}, "Join a tournament", 44.0f, true, TextAnchor::MiddleCenter);
    InputField& code = ui.MakeInputField("TournamentCode", p, {0, 30}, {640, 80}, "Tournament code", 64);
    // The invalid-code shake: the field flushes red and fades back.
    auto& invalid = code.GetGameObject().AddComponent<Tween2::TweenColor>();
    // Works on the Image of the field's own object, so that object has to carry one.
    invalid.SetTarget(code.GetGameObject().GetComponent<Image>());
    invalid.SetFrom({0.85f, 0.2f, 0.2f, 1.0f});
    // The fade leaves the field in this colour. If the normal colour of input fields changes, this
    // end colour has to change with it.
    invalid.SetTo(MenuLook::PanelLight);
    invalid.SetDuration(0.6f);
    invalid.SetIgnoreTimeScale(true);
    invalid.SetCurve(AnimationCurve::Linear(0, 0, 1, 1));
    Button& goButton = ui.MakeButton("Go", p, {0, -120}, {300, 90}, "Go");
    OnClick(goButton, view, &JoinTournamentWindowView::UI_GoClick);
    // The spinner is added to the button while the call is being made. The button is passed as
    // well, so the view holds both the button and its loading state.
    view.SetWidgets(&code, &invalid, &AddSpinner(ui, goButton), &goButton);
    panel.SetActive(false);
    go.AddComponent<JoinTournamentPresenter>();
}

// One option group: a button a value, the selected one marked.
TabsController& OptionGroup(MenuWidgets& ui, Transform& parent, const std::string& name, Vector2 at,
                            const std::array<int, 5>& values, const char* unit)
{
    GameObject& go = ui.Rect(name, parent, at, {700, 70});
    std::vector<Ref<TabItem>> tabs;
    for (size_t i = 0; i < values.size(); ++i)
    {
        // The number is used for both the object's name and the caption: for a group called Laps,
        // a value of 3 with no unit would give an object named Laps3 and the caption 3.
        const std::string value = std::to_string(values[i]);
        // The centres run -280, -140, 0, 140 and 280. With a width of 124 the buttons have gaps of
        // 16 and take up 684 of the group's 700. A sixth value would fall outside.
        Button& button =
            ui.MakeButton(name + value, go.GetTransform(), {-280.0f + 140.0f * static_cast<float>(i), 0},
                          {124, 64}, value + unit, MenuLook::PanelLight);
        // A strip 8 high along the bottom edge of the button: the button ends at -32 and the strip
        // covers -32 to -24.
        Image& mark = ui.Box("Selected", button.GetTransform(), {0, -28}, {124, 8}, MenuLook::Accent);
        mark.SetRaycastTarget(false);
        auto& tab = button.GetGameObject().AddComponent<TabItem>();
        tab.SetSelectedImage(&mark);
        tabs.emplace_back(&tab);
    }
    auto& controller = go.AddComponent<TabsController>();
    // The first value is selected at the start, so the group always begins with a choice.
    controller.SetTabs(std::move(tabs), 0);
    return controller;
}

void BuildCreateTournament(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "CreateTournamentWindow");
    auto& view = go.AddComponent<CreateTournamentWindowView>();
    GameObject& panel = PopUpPanel(ui, view, {1100, 800});
    Transform& p = panel.GetTransform();
    ui.Label("CreateTitle", p, {0, 330}, {1000, 70}, "Create a tournament", 44.0f, true,
             TextAnchor::MiddleCenter);
    InputField& name = ui.MakeInputField("TournamentName", p, {0, 230}, {800, 80}, "Tournament name", 32);
    ui.Label("DurationLabel", p, {-400, 120}, {200, 60}, "Runs for", 28.0f, true);
    // The buttons are made from the view's own array of values, so the captions cannot drift from
    // what the view reads for a selected tab. The laps below work the same way.
    TabsController& duration =
        OptionGroup(ui, p, "Duration", {130, 120}, CreateTournamentWindowView::DurationValues, " h");
    ui.Label("LapsLabel", p, {-400, 20}, {200, 60}, "Laps", 28.0f, true);
    TabsController& laps = OptionGroup(ui, p, "Laps", {130, 20}, CreateTournamentWindowView::LapsValues, "");
    // The card reaches from -470 to 230 and the button beside it begins at 250, so a wider card
    // would run under the button.
    RaceDataPresenter& race = RaceCard(ui, p, {-120, -120}, 700, false);
    OnClick(ui.MakeButton("ChangeRace", p, {380, -120}, {260, 70}, "Change track", MenuLook::PanelLight),
            view, &CreateTournamentWindowView::UI_ChangeRaceClick);
    Button& create = ui.MakeButton("Create", p, {0, -300}, {360, 100}, "Create");
    OnClick(create, view, &CreateTournamentWindowView::UI_CreateClick);
    // The view receives the tab groups and the race card as whole components; it does not see the
    // buttons and texts inside them.
    view.SetWidgets(&name, &duration, &laps, &race, &create, &AddSpinner(ui, create));
    panel.SetActive(false);
    go.AddComponent<CreateTournamentPresenter>();
}

void BuildSelectRace(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "SelectRaceWindow");
    auto& view = go.AddComponent<SelectRaceWindowView>();
    GameObject& panel = PopUpPanel(ui, view, {1100, 760});
    Transform& p = panel.GetTransform();
    ui.Label("SelectRaceTitle", p, {0, 310}, {1000, 70}, "Choose a track", 44.0f, true,
             TextAnchor::MiddleCenter);
    // The tracks to choose from are shown with the general product list, placed inside the panel
    // so that it is hidden and shown with it.
    view.SetProductList(&MakeProductList(ui, panel, {0, -50}, {1000, 600}, {490, 90}, 2));
    panel.SetActive(false);
    go.AddComponent<SelectRacePresenter>();
}

// A row of the custom race window's leaderboard: place, driver, time; the player's own row marked.
GameObject& LeaderboardRow(MenuWidgets& ui, Transform& content)
{
    GameObject& row = ListRow(ui, "Entry", LeaderboardRowHeight);
    // The row attaches itself to the content it is given, with its local values kept, so it lines
    // up with the content's top edge.
    row.GetTransform().SetParent(&content, false);
    // On the row's own object, so the colour fills the full width behind all the texts.
    Image& background = row.AddComponent<Image>();
    // The row's pivot is its top edge.
    const float middle = -LeaderboardRowHeight * 0.5f;
    Text& position =
        ui.Label("Position", row.GetTransform(), {-330, middle}, {90, LeaderboardRowHeight}, "", 30.0f, true);
    // The driver: the avatar badge and the name, shown through the profile element.
    GameObject& driver =
        ui.Rect("DriverData", row.GetTransform(), {-20, middle}, {500, LeaderboardRowHeight});
    // The visible part of the driver is a child, so the profile view can hide it while the
    // components on the outer object stay active.
    GameObject& shown = ui.Rect("Content", driver.GetTransform(), {0, 0}, {500, LeaderboardRowHeight});
    // With a row height of 56 the badge is 48, which leaves 4 units above and below. It covers
    // -250 to -202, and the name follows from -190 to 250, a gap of 12.
    const float badge = LeaderboardRowHeight - 8.0f;
    AvatarPresenter& avatar = OwnerBadge(ui, shown.GetTransform(), {-250 + badge * 0.5f, 0}, badge);
    Text& name = ui.Label("Driver", shown.GetTransform(), {badge * 0.5f + 6, 0},
                          {500 - badge - 12, LeaderboardRowHeight}, "", 28.0f);
    // An empty row shows no badge or name until there is a profile to show.
    shown.SetActive(false);
    driver.AddComponent<UserProfileView>().SetWidgets(&shown, &name, &avatar);
    auto& profile = driver.AddComponent<UserProfilePresenter>();
    // The driver's view is linked to the profile presenter by setting its field, so the profile
    // presenter has to be added first.
    driver.AddComponent<DriverDataView>()._userProfilePresenter = &profile;
    auto& driverPresenter = driver.AddComponent<DriverDataPresenter>();
    Text& time = ui.Label("Time", row.GetTransform(), {290, middle}, {180, LeaderboardRowHeight}, "", 30.0f,
                          true, TextAnchor::MiddleRight);
    // The place and the time are passed twice: by their role, and in the list of texts that share
    // a colour. The name is just in that list, since its content comes through the driver
    // presenter.
    row.AddComponent<LeaderboardEntryView>().SetWidgets(
        &position, &driverPresenter, &time, &background, {&position, &name, &time},
        {MenuLook::Accent, {1.0f, 1.0f, 1.0f, 0.05f}, {0.08f, 0.08f, 0.1f, 1.0f}, MenuLook::Ink});
    row.AddComponent<LeaderboardEntryPresenter>();
    return row;
}

LeaderboardPresenter& Leaderboard(MenuWidgets& ui, Transform& parent, Vector2 at)
{
    GameObject& go = ui.Rect("TournamentLeaderboard", parent, at, {800, 800});
    // Everything to be seen lies under this child, and the view and presenter go on the outer
    // object, apart from what they show.
    GameObject& shown = ui.Rect("Shown", go.GetTransform(), {0, 0}, {800, 800});
    ui.Label("LeaderboardTitle", shown.GetTransform(), {0, 360}, {800, 70}, "Top times", 40.0f, true,
             TextAnchor::MiddleCenter);
    RecyclingList& list = ScrollingList(ui, shown.GetTransform(), "Rows", {0, -40}, {780, 700});
    // The loading text and the status text share one place in the middle of the list. Both start
    // hidden, and the view gets both so that it can show the one that applies.
    GameObject& loading = ui.Rect("Loading", shown.GetTransform(), {0, 0}, {700, 80});
    ui.Label("LoadingText", loading.GetTransform(), {0, 0}, {700, 80}, "Loading...", 32.0f, false,
             TextAnchor::MiddleCenter);
    loading.SetActive(false);
    Text& status = ui.Label("Status", shown.GetTransform(), {0, 0}, {700, 80}, "", 32.0f, false,
                            TextAnchor::MiddleCenter);
    status.GetGameObject().SetActive(false);
    // The row builder runs later, when the view needs rows, so it holds its own copy of the
    // widgets helper. The height passed here has to be the one LeaderboardRow builds with, or the
    // rows would overlap or leave gaps.
    go.AddComponent<LeaderboardView>().SetWidgets(
        &list, &loading, &status,
        [ui](Transform& rows) mutable -> GameObject& { return LeaderboardRow(ui, rows); },
        LeaderboardRowHeight);
    return go.AddComponent<LeaderboardPresenter>();
}

CustomRacePresenter& BuildCustomRace(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "CustomRaceWindow");
    auto& view = go.AddComponent<CustomRaceWindowView>();
    view.SetCancelable(true);
    GameObject& content = ui.Rect("Content", go.GetTransform(), {0, 0}, {1920, 1080});
    Transform& c = content.GetTransform();
    ui.Box("CardBack", c, {-470, 20}, {840, 760}, MenuLook::Panel).SetRaycastTarget(false);
    // The widgets are gathered in this struct along the way and passed on in a single call, so a
    // member has to be filled before SetWidgets is reached.
    CustomRaceWindowView::Widgets w;
    // The offsets stack the card's parts: the race texts around -200, the minimap 250 above them
    // from -120 to 220, and the tournament part from 250 to 350. All of it fits the back panel,
    // which runs from -360 to 400.
    w.SelectedRace = &ExtendedCard(ui, c, {-470, 0}, 800, {0, -200}, {0, 300}, true);
    w.Leaderboard = &Leaderboard(ui, c, {480, 20});
    Button& changeRace =
        ui.MakeButton("ChangeRace", c, {-680, -420}, {380, 80}, "Change track", MenuLook::PanelLight);
    OnClick(changeRace, view, &CustomRaceWindowView::UI_ChangeRaceClick);
    // The view gets this button's object, so it can take the choice of track away. The car button
    // beside it is connected to a click but not handed over.
    w.ChangeRaceButton = &changeRace.GetGameObject();
    OnClick(ui.MakeButton("ChangeCar", c, {-260, -420}, {380, 80}, "Change car", MenuLook::PanelLight), view,
            &CustomRaceWindowView::UI_ChangeCarClick);
    Button& race = ui.MakeButton("Race", c, {480, -440}, {500, 110}, "race");
    OnClick(race, view, &CustomRaceWindowView::UI_RaceClick);
    w.RaceButton = &race;
    // Relies on MakeButton giving the button a child named Caption with a Text on it. AddSpinner
    // looks for the same child, so renaming it affects both.
    w.RaceButtonTitle = race.GetTransform().Find("Caption")->GetGameObject().GetComponent<Text>();
    w.RaceLoading = &AddSpinner(ui, race);
    Button& share = ui.MakeButton("Share", c, {820, -440}, {150, 110}, "Share", MenuLook::PanelLight);
    OnClick(share, view, &CustomRaceWindowView::UI_ShareClick);
    w.ShareButton = &share.GetGameObject();
    Text& state = ui.Label("RaceState", c, {300, -350}, {700, 50}, "", 26.0f);
    state.SetColor(MenuLook::Muted);
    // The state line, the retry button, the notice and the share code all start hidden. The view
    // holds each of them and shows it when there is something to say.
    state.GetGameObject().SetActive(false);
    w.State = &state;
    Button& retry = ui.MakeButton("Retry", c, {800, -350}, {200, 56}, "Retry", MenuLook::PanelLight);
    OnClick(retry, view, &CustomRaceWindowView::UI_RetryClick);
    retry.GetGameObject().SetActive(false);
    w.Retry = &retry.GetGameObject();
    Text& notice = ui.Label("Notice", c, {0, -510}, {1400, 50}, "", 28.0f, true, TextAnchor::MiddleCenter);
    notice.SetColor(MenuLook::Accent);
    notice.GetGameObject().SetActive(false);
    w.Notice = &notice;
    Text& code = ui.Label("ShareCode", c, {-470, -300}, {760, 50}, "", 30.0f, true);
    code.GetGameObject().SetActive(false);
    w.ShareCode = &code;
    view.SetWidgets(w);
    content.SetActive(false);
    // The presenter is returned because the caller passes it on to the rest of the menu; the
    // pop-up builders return nothing.
    return go.AddComponent<CustomRacePresenter>();
}

void BuildNewCreatedTournament(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "NewCreatedTournamentWindow");
    auto& view = go.AddComponent<NewCreatedTournamentWindowView>();
    GameObject& panel = PopUpPanel(ui, view, {900, 440});
    Transform& p = panel.GetTransform();
    ui.Label("NewCreatedTitle", p, {0, 150}, {820, 70}, "Your tournament's code", 44.0f, true,
             TextAnchor::MiddleCenter);
    InputField& code = ui.MakeInputField("NewTournamentCode", p, {0, 30}, {640, 80}, "", 64);
    Button& goButton = ui.MakeButton("Go", p, {0, -120}, {300, 90}, "Go");
    OnClick(goButton, view, &NewCreatedTournamentWindowView::UI_GoClick);
    // Connected in the same way as the join window: the field, the button and the button's
    // spinner.
    view.SetWidgets(&code, &AddSpinner(ui, goButton), &goButton);
    panel.SetActive(false);
    go.AddComponent<NewCreatedTournamentPresenter>();
}

void BuildShareTournament(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    GameObject& go = MakeWindowObject(ui, manager, camera, "ShareTournamentWindow");
    auto& view = go.AddComponent<ShareTournamentWindowView>();
    GameObject& panel = PopUpPanel(ui, view, {1100, 440});
    Transform& p = panel.GetTransform();
    ui.Label("ShareTitle", p, {0, 150}, {1000, 70}, "Share the tournament", 44.0f, true,
             TextAnchor::MiddleCenter);
    InputField& link = ui.MakeInputField("TournamentLink", p, {0, 40}, {960, 80}, "", 512);
    Text& notice =
        ui.Label("ShareNotice", p, {0, -40}, {960, 50}, "", 26.0f, false, TextAnchor::MiddleCenter);
    // The line under the link keeps its place in the panel while hidden, so showing it moves
    // nothing else.
    notice.GetGameObject().SetActive(false);
    OnClick(ui.MakeButton("CopyLink", p, {0, -140}, {320, 90}, "Copy link"), view,
            &ShareTournamentWindowView::UI_ShareClick);
    view.SetWidgets(&link, &notice);
    panel.SetActive(false);
    go.AddComponent<ShareTournamentPresenter>();
}

} // namespace

// Returns a function that gives a race's lap length and ground, or nothing for a map without track
// data. The ground is the same for each known track.
RaceTrackInfoSource MenuRaceTrackInfo()
{
    return [](const Montaro::Models::Application::Race& race) -> std::optional<RaceTrackInfo>
    {
        // The centre line is resampled once per track and run.
        static std::map<std::string, float, std::less<>> lengths;
        // The lengths are kept by map alone, so races that differ just in their variant share one
        // length. The map is static and therefore shared by all functions returned from here.
        auto it = lengths.find(race.Map);
        if (it == lengths.end())
        {
            // A map that is not found is not remembered, so it is looked up again on the next
            // call.
            const std::shared_ptr<const TrackData> track = TrackDataForScene(race.Map);
            if (!track)
                return std::nullopt;
            // The length is measured along the spline through the track's points at the track's
            // own sample spacing, not along straight lines between the points.
            it = lengths.emplace(race.Map, TrackSpline(track->Points, track->SampleSpacing).Length()).first;
        }
        return RaceTrackInfo{it->second, GroundMaterial::Asphalt};
    };
}

// Builds the seven windows under the manager and hands back the custom race presenter alone, since
// it is the one the caller has to reach directly.
TournamentWindows BuildTournamentWindows(MenuWidgets& ui, WindowManager& manager, Camera& camera)
{
    TournamentWindows windows;
    BuildTournamentWindow(ui, manager, camera);
    BuildJoinTournament(ui, manager, camera);
    BuildCreateTournament(ui, manager, camera);
    BuildSelectRace(ui, manager, camera);
    windows.CustomRace = &BuildCustomRace(ui, manager, camera);
    BuildNewCreatedTournament(ui, manager, camera);
    BuildShareTournament(ui, manager, camera);
    return windows;
}
