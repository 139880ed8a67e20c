/*
 * Builds the pause, options, controls and results windows of a race under one window manager and
 * returns what the caller needs of them in a RaceWindows. The focus manager comes first, then the
 * window manager, then the windows, because Pause and Options fetch the manager's component from
 * the transform they are given. The pause and results windows share a frame: an active root with
 * the view and presenter, and a hidden content child. Button clicks reach the views through
 * OnClick, and the scene names are passed on to the two presenters.
 */
#include "content/ui/RaceWindowsTemplate.h"

#include "content/audio/WindowAudioLink.h"
#include "content/scenes/ReplayScene.h"
#include "content/templates/NumberPlateTemplate.h"
#include "content/ui/ControlsWindowBuilder.h"
#include "content/ui/HudWidgets.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/OptionsWindowTemplate.h"
#include "game/core/ui/FocusManager.h"
#include "game/core/ui/WindowManager.h"
#include "game/interface/SplitListPresenter.h"
#include "game/interface/windows/DriverDataPresenter.h"
#include "game/interface/windows/GamePauseWindowPresenter.h"
#include "game/interface/windows/LeaderboardEntryPresenter.h"
#include "game/interface/windows/LeaderboardWindowPresenter.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/OptionsWindowView.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/menus/UserProfileView.h"
#include "game/menus/components/TabsController.h"
#include "game/replay/ReplayRowLink.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/ScrollRect.h"

#include <vector>

using namespace Runtime;
using namespace Runtime::UI;
namespace H = HudWidgets;
using HudWidgets::Place;

namespace
{
const Color Dim{0.0f, 0.0f, 0.0f, 0.55f};
const Color PanelColor{0.07f, 0.09f, 0.14f, 0.94f};
const Color ButtonColor{0.16f, 0.36f, 0.72f, 1.0f};
const Color QuietButton{0.22f, 0.25f, 0.32f, 1.0f};
// Used for the row's own rectangle and for the height given to the list view, so the two stay
// equal.
constexpr float RowHeight = 64.0f;

// A window under the manager: its own canvas and a content child that is what shows.
template <class View> GameObject& Window(Scene& scene, Transform& manager, const char* name, View*& view)
{
    GameObject& go = H::Stretch(scene, manager, name);
    go.AddComponent<Canvas>();
    // The view goes back through the reference parameter, while the return value is the content to
    // fill. Callers need both.
    view = &go.AddComponent<View>();
    GameObject& content = H::Stretch(scene, go.GetTransform(), "Content");
    // Made as the first child of the content, so the panel a caller adds afterwards comes in front
    // of it.
    Image& dim = H::Stretch(scene, content.GetTransform(), "Dim").AddComponent<Image>();
    dim.SetColor(Dim);
    // Hides the content only, which leaves the view's object active while the window is closed.
    content.SetActive(false);
    return content;
}

// Ties a button to a member function of a view. The target is held by Ref and looked up at each
// click, so a click after the target is gone is ignored.
template <class Target, class F> void OnClick(UI::Button& button, Target& target, F action)
{
    button.onClick.Subscribe(
        [ref = Ref<Target>(target), action]
        {
            if (Target* t = ref.Get())
                (t->*action)();
        });
}

void Pause(Scene& scene, Transform& manager, RaceWindows& windows, const char* menuScene,
           const char* raceScene)
{
    GamePauseWindowView* view = nullptr;
    GameObject& content = Window(scene, manager, "GamePauseWindow", view);
    view->SetCancelable(true);
    Transform& panel =
        H::Panel(scene, content.GetTransform(), "Panel", {{0.5f, 0.5f}, {}, {640.0f, 700.0f}}, PanelColor)
            .GetTransform();
    H::Label(scene, panel, "Title", {{0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 100.0f}}, 72.0f,
             TextAnchor::MiddleCenter, "PAUSED");
    // One line of the menu. The loop below turns each into a button, so a new entry needs a line
    // in the table and enough room in the panel.
    struct Entry
    {
        const char* Name;
        const char* Caption;
        void (GamePauseWindowView::*Action)();
    };
    const Entry entries[] = {{"Resume", "RESUME", &GamePauseWindowView::UI_ResumeClicked},
                             {"Restart", "RESTART", &GamePauseWindowView::UI_ResetClicked},
                             {"Menu", "MENU", &GamePauseWindowView::UI_BackToMenuClicked},
                             {"Settings", "SETTINGS", &GamePauseWindowView::UI_SettingsClicked}};
    // The tops of the four buttons are at -180, -305, -430 and -555, with 25 units between them.
    // The last one ends at -655 in a panel 700 high.
    float y = -180.0f;
    for (const Entry& entry : entries)
    {
        // Resume is recognised by its action, not by its name or caption, and is the one button in
        // the brighter colour.
        UI::Button& button =
            H::Button(scene, panel, entry.Name, {{0.5f, 1.0f}, {0.0f, y}, {480.0f, 100.0f}}, entry.Caption,
                      entry.Action == &GamePauseWindowView::UI_ResumeClicked ? ButtonColor : QuietButton);
        OnClick(button, *view, entry.Action);
        y -= 125.0f;
    }
    auto& presenter = view->GetGameObject().AddComponent<GamePauseWindowPresenter>();
    presenter.SetScenes(menuScene, raceScene);
    windows.Pause = &presenter;
    // The component is used at once, so the WindowManager must already be on this object.
    // RaceWindowsTemplate adds it before calling Pause.
    manager.GetGameObject().GetComponent<Hollowpine::Core::UI::WindowManager>()->SetExitWindow(view);
}

// A row of a leaderboard: place, the driver's avatar badge and name, and time over a background that
// marks the player.
GameObject& Row(Scene& scene, Transform& content)
{
    GameObject& row = scene.CreateGameObject("Entry");
    row.GetTransform().SetParent(&content, false);
    RectTransform& rect = row.AddComponent<RectTransform>(Vector2{0.0f, RowHeight}, Vector2{0.5f, 1.0f});
    // The anchors span the parent's top edge from left to right, so the width of 0 given above
    // adds nothing to the parent's width: the row is as wide as the list and RowHeight high.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    Image& background = row.AddComponent<Image>();
    Text& position =
        H::Label(scene, row.GetTransform(), "Position", {{0.0f, 0.5f}, {16.0f, 0.0f}, {90.0f, RowHeight}},
                 36.0f, TextAnchor::MiddleLeft);

    // The block is 560 wide and starts at 110, so it ends at 670. In a row 1120 wide, the replay
    // button begins at 1120 - 226 - 110 = 784, clear of the name.
    GameObject& driver =
        H::Rect(scene, row.GetTransform(), "Driver", {{0.0f, 0.5f}, {110.0f, 0.0f}, {560.0f, RowHeight}});
    GameObject& shown = H::Stretch(scene, driver.GetTransform(), "Content");
    GameObject& plate = NumberPlateTemplate(scene);
    plate.GetTransform().SetParent(&shown.GetTransform(), false);
    // The badge is 64 - 10 = 54 units wide. Measured from the block's centre, its left edge is at
    // -280, so its own centre goes to -280 + 27 = -253.
    const float badge = RowHeight - 10.0f;
    plate.GetTransform().SetLocalPosition({-280.0f + badge * 0.5f, 0.0f, 0.0f});
    // Scales the plate from its own size down to the badge's, equally on all axes so that it keeps
    // its shape.
    const float plateScale = badge / NumberPlateSize;
    plate.GetTransform().SetLocalScale({plateScale, plateScale, plateScale});
    // The name starts at 54 + 16 = 70 and takes the remaining 490 units of the block.
    Text& name = H::Label(scene, shown.GetTransform(), "Nickname",
                          {{0.0f, 0.5f}, {badge + 16.0f, 0.0f}, {560.0f - badge - 16.0f, RowHeight}}, 34.0f,
                          TextAnchor::MiddleLeft, {}, false);
    // Lets a long nickname shrink from 34 down to 18 to fit that width.
    name.SetBestFit(true, 18.0f);
    shown.SetActive(false);
    auto& profileView = driver.AddComponent<UserProfileView>();
    profileView.SetWidgets(&shown, &name, plate.GetComponent<AvatarPresenter>());
    auto& profile = driver.AddComponent<UserProfilePresenter>();
    // The presenters are chained: the row's view is given the driver presenter, and the
    // DriverDataView beside that one points to the profile presenter, whose view holds the name
    // and badge.
    driver.AddComponent<DriverDataView>()._userProfilePresenter = &profile;
    auto& driverPresenter = driver.AddComponent<DriverDataPresenter>();

    Text& time =
        H::Label(scene, row.GetTransform(), "Time", {{1.0f, 0.5f}, {-16.0f, 0.0f}, {220.0f, RowHeight}},
                 36.0f, TextAnchor::MiddleRight);
    for (Text* text : {&position, &name, &time})
        text->SetOutline(false);
    LeaderboardEntryView& view = row.AddComponent<LeaderboardEntryView>();
    view.SetWidgets(
        &position, &driverPresenter, &time, &background, {&position, &name, &time},
        {{1.0f, 0.82f, 0.25f, 0.95f}, {1.0f, 1.0f, 1.0f, 0.08f}, {0.08f, 0.08f, 0.1f, 1.0f}, Color::White()});
    row.AddComponent<LeaderboardEntryPresenter>();
    Text* replayCaption = nullptr;
    UI::Button& replay =
        H::Button(scene, row.GetTransform(), "ReplayRow", {{1.0f, 0.5f}, {-226.0f, 0.0f}, {110.0f, 46.0f}},
                  "REPLAY", ButtonColor, &replayCaption);
    // Named apart from the window's own captions, which scripts read in order.
    replayCaption->GetGameObject().SetName("ReplayRowCaption");
    // The two replay functions are passed in, so the row does not decide itself whether a driver
    // has a replay or how it is opened.
    row.AddComponent<ReplayRowLink>().SetUp(view, replay, HasReplayOf, OpenReplayOfDriver);
    return row;
}

// One list filling the tabs' area; shown or hidden by the tab that owns it.
LeaderboardPresenter& List(Scene& scene, Transform& area, const char* name, bool shownFirst)
{
    // The presenter's object stays active and only its Shown child is switched. Below that child,
    // the viewport clips and scrolls the rows in Content.
    GameObject& go = H::Stretch(scene, area, name);
    GameObject& shown = H::Stretch(scene, go.GetTransform(), "Shown");
    GameObject& viewport = H::Stretch(scene, shown.GetTransform(), "Rows");
    viewport.AddComponent<Image>().SetColor({1.0f, 1.0f, 1.0f, 0.03f});
    viewport.AddComponent<RectMask>();
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    GameObject& rows = scene.CreateGameObject("Content");
    rows.GetTransform().SetParent(&viewport.GetTransform(), false);
    // Starts with no height. The pivot is on the top edge, so whatever height it is given extends
    // downwards from the top of the viewport.
    RectTransform& rowsRect = rows.AddComponent<RectTransform>(Vector2{0.0f, 0.0f}, Vector2{0.5f, 1.0f});
    rowsRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rowsRect.SetAnchoredPosition({0.0f, 0.0f});
    scroll.SetContent(&rowsRect);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    RecyclingList& list = viewport.AddComponent<RecyclingList>();
    // Loading and status are siblings of the viewport, not children, so neither scrolls with the
    // rows or is clipped by its mask.
    GameObject& loading =
        H::Rect(scene, shown.GetTransform(), "Loading", {{0.5f, 0.5f}, {}, {600.0f, 80.0f}});
    H::Label(scene, loading.GetTransform(), "LoadingText", {{0.5f, 0.5f}, {}, {600.0f, 80.0f}}, 36.0f,
             TextAnchor::MiddleCenter, "Loading...", false);
    loading.SetActive(false);
    Text& status = H::Label(scene, shown.GetTransform(), "Status", {{0.5f, 0.5f}, {}, {800.0f, 80.0f}}, 36.0f,
                            TextAnchor::MiddleCenter, {}, false);
    status.GetGameObject().SetActive(false);
    // The list gets a function that makes a row rather than finished rows. It captures the scene
    // by reference, so the scene has to outlive the view.
    go.AddComponent<LeaderboardView>().SetWidgets(
        &list, &loading, &status, [&scene](Transform& rows) -> GameObject& { return Row(scene, rows); },
        RowHeight);
    // Sets the starting state only. Results passes true for the race's list alone, in step with
    // tab 0 being selected at the start.
    shown.SetActive(shownFirst);
    return go.AddComponent<LeaderboardPresenter>();
}

// A tab of the strip: a button whose underline marks the selected one.
TabItem& Tab(Scene& scene, Transform& strip, const char* name, const char* caption, int index)
{
    // Tabs are 360 wide and 380 apart, so the three start at 0, 380 and 760, and the last ends at
    // 1120, the full width of the strip.
    UI::Button& button = H::Button(
        scene, strip, name, {{0.0f, 0.5f}, {static_cast<float>(index) * 380.0f, 0.0f}, {360.0f, 80.0f}},
        caption, QuietButton);
    Image& underline = H::Panel(scene, button.GetTransform(), "Selected", {{0.5f, 0.0f}, {}, {360.0f, 8.0f}},
                                {0.95f, 0.55f, 0.12f, 1.0f});
    // Keeps the underline from catching clicks meant for the button it lies on.
    underline.SetRaycastTarget(false);
    // Matches the starting tab 0 that Results passes to SetTabs; a different start there needs a
    // change here as well.
    underline.SetEnabled(index == 0);
    TabItem& tab = button.GetGameObject().AddComponent<TabItem>();
    tab.TabIndex = index;
    tab.SetSelectedImage(&underline);
    return tab;
}

// Sign and mark tell ahead from behind; the colour-blind palette is blue against orange.
const GapPalette SplitColours{
    {0.35f, 0.95f, 0.45f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, {1.0f, 0.35f, 0.3f, 1.0f}};
// Both palettes have the same values as the gap display during the race, so a gap looks the same
// in the two places. They are separate constants, and a change to one does not reach the other.
const GapPalette SplitColourBlind{
    {0.35f, 0.7f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, {1.0f, 0.62f, 0.0f, 1.0f}};
// Shown as two columns of eight, so the number has to be even. With 15, each column would have 15
// / 2 = 7 places, and row 14 would land on row 7.
constexpr size_t SplitRows = 16;

// The splits against the reference run: the content of the results' third tab, in the area the
// lists share.
GameObject& Splits(Scene& scene, Transform& area)
{
    GameObject& go = H::Stretch(scene, area, "SplitList");
    Image& back = H::Panel(scene, go.GetTransform(), "SplitPanel", {{0.5f, 1.0f}, {}, {1120.0f, 520.0f}},
                           {1.0f, 1.0f, 1.0f, 0.03f});
    Transform& p = back.GetTransform();
    Text& title = H::Label(scene, p, "SplitTitle", {{0.5f, 1.0f}, {}, {1100.0f, 56.0f}}, 36.0f,
                           TextAnchor::MiddleCenter, "SPLITS");
    std::vector<SplitListView::Row> rows;
    for (size_t i = 0; i < SplitRows; ++i)
    {
        // The first half goes to the left column and the rest to the right, and the remainder
        // restarts the height for the second one. Row 7 is at -280, -476 and row 8 at 280, -84.
        // Columns 540 wide around these centres leave 20 units between them.
        const float x = i < SplitRows / 2 ? -280.0f : 280.0f;
        const float y = -84.0f - 56.0f * static_cast<float>(i % (SplitRows / 2));
        GameObject& row = H::Rect(scene, p, "SplitRow", {{0.5f, 1.0f}, {x, y}, {540.0f, 54.0f}});
        SplitListView::Row r;
        r.Root = &row;
        r.Label =
            &H::Label(scene, row.GetTransform(), "SplitLabel", {{0.0f, 0.5f}, {10.0f, 0.0f}, {190.0f, 56.0f}},
                      30.0f, TextAnchor::MiddleLeft, {}, false);
        r.Time =
            &H::Label(scene, row.GetTransform(), "SplitTime", {{0.0f, 0.5f}, {200.0f, 0.0f}, {150.0f, 56.0f}},
                      30.0f, TextAnchor::MiddleRight, {}, false);
        r.Gap = &H::Label(scene, row.GetTransform(), "SplitGap",
                          {{1.0f, 0.5f}, {-10.0f, 0.0f}, {200.0f, 56.0f}}, 30.0f, TextAnchor::MiddleRight);
        rows.push_back(r);
    }
    go.AddComponent<SplitListView>().SetWidgets(&title, std::move(rows), SplitColours, SplitColourBlind);
    go.AddComponent<SplitListPresenter>();
    // The panel is the tab's content; the presenter's object stays active to hear the finish.
    back.GetGameObject().SetActive(false);
    return back.GetGameObject();
}

void Results(Scene& scene, Transform& manager, RaceWindows& windows, const char* menuScene,
             const char* raceScene)
{
    LeaderboardWindowView* view = nullptr;
    GameObject& content = Window(scene, manager, "LeaderboardWindow", view);
    Transform& panel = H::Panel(scene, content.GetTransform(), "Panel",
                                {{0.5f, 0.5f}, {0.0f, -40.0f}, {1200.0f, 900.0f}}, PanelColor)
                           .GetTransform();
    H::Label(scene, panel, "Title", {{0.5f, 1.0f}, {0.0f, -20.0f}, {1000.0f, 90.0f}}, 64.0f,
             TextAnchor::MiddleCenter, "RESULTS");

    // The tab strip and the area its tabs' contents share.
    GameObject& strip = H::Rect(scene, panel, "Tabs", {{0.0f, 1.0f}, {40.0f, -120.0f}, {1120.0f, 80.0f}});
    // The strip ends 200 units down, so the area starts 15 below it. It ends at 735, again 15
    // units above the action buttons, whose top is at 900 - 40 - 110 = 750.
    GameObject& area =
        H::Rect(scene, panel, "TabContents", {{0.5f, 1.0f}, {0.0f, -215.0f}, {1120.0f, 520.0f}});
    LeaderboardWindowView::Widgets w;
    // Both lists and the splits fill the same area, so only one of them may be visible at a time.
    w.RaceLeaderboard = &List(scene, area.GetTransform(), "RaceLeaderboard", true);
    w.GlobalLeaderboard = &List(scene, area.GetTransform(), "GlobalLeaderboard", false);
    TabItem& raceTab = Tab(scene, strip.GetTransform(), "RaceTab", "THIS RACE", 0);
    TabItem& globalTab = Tab(scene, strip.GetTransform(), "GlobalTab", "TOP 50", 1);
    TabItem& splitsTab = Tab(scene, strip.GetTransform(), "SplitsTab", "SPLITS", 2);
    // The splits tab alone is given its content directly. The view learns of each tab change by
    // number through OnTabSelected below.
    splitsTab.SetTabContent(&Splits(scene, area.GetTransform()));
    // Listed in the order of the indices passed to Tab, so that position and TabIndex agree.
    std::vector<Ref<TabItem>> tabs{&raceTab, &globalTab, &splitsTab};
    TabsController& tabsController = strip.AddComponent<TabsController>();
    tabsController.SetTabs(std::move(tabs), 0);
    // Subscribed after SetTabs, so the view hears only of selections made from here on.
    tabsController.OnTabSelected.Subscribe(
        [view = Ref<LeaderboardWindowView>(view)](int tab)
        {
            if (view)
                view->UI_OnTabChanged(tab);
        });
    windows.ResultsTabs = &strip;

    GameObject& actions = H::Rect(scene, panel, "Actions", {{0.5f, 0.0f}, {0.0f, 40.0f}, {1120.0f, 110.0f}});
    windows.ResultsActions = &actions;
    Text* caption = nullptr;
    UI::Button& restart =
        H::Button(scene, actions.GetTransform(), "Restart", {{0.5f, 0.5f}, {-380.0f, 0.0f}, {340.0f, 110.0f}},
                  "RESTART", ButtonColor, &caption);
    // The view gets the restart button with its caption, wording and spinner, so it can change the
    // button while a restart is under way.
    w.RestartButton = &restart;
    w.RestartButtonText = caption;
    w.RaceButtonText = "RESTART";
    GameObject& spinner =
        H::Rect(scene, restart.GetTransform(), "Spinner", {{1.0f, 0.5f}, {-20.0f, 0.0f}, {50.0f, 50.0f}});
    H::Label(scene, spinner.GetTransform(), "Dots", {{0.5f, 0.5f}, {}, {50.0f, 50.0f}}, 32.0f,
             TextAnchor::MiddleCenter, "...");
    spinner.SetActive(false);
    w.RestartSpinner = &spinner;
    OnClick(restart, *view, &LeaderboardWindowView::UI_RestartClicked);
    UI::Button& close = H::Button(scene, actions.GetTransform(), "Close",
                                  {{0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 110.0f}}, "CLOSE", QuietButton);
    OnClick(close, *view, &LeaderboardWindowView::UI_CloseClicked);
    Text* replayCaption = nullptr;
    UI::Button& replay =
        H::Button(scene, actions.GetTransform(), "Replay", {{0.5f, 0.5f}, {380.0f, 0.0f}, {340.0f, 110.0f}},
                  "REPLAY", QuietButton, &replayCaption);
    replayCaption->GetGameObject().SetName("ReplayCaption");
    OnClick(replay, *view, &LeaderboardWindowView::UI_ReplayClicked);
    windows.ResultsView = view;
    // Called once every field set above is filled, and before the presenter is added to the same
    // object.
    view->SetWidgets(w);
    auto& presenter = view->GetGameObject().AddComponent<LeaderboardWindowPresenter>();
    presenter.SetScenes(menuScene, raceScene);
    windows.Results = &presenter;
}

// A dim layer under a window's panel, shown with it.
void DimBehind(Scene& scene, Transform& window)
{
    Image& dim = H::Stretch(scene, window, "Dim").AddComponent<Image>();
    dim.SetColor(Dim);
    // A new child is added last, which would put the layer in front of the panel. Index 0 moves it
    // behind.
    dim.GetTransform().SetSiblingIndex(0);
    dim.GetGameObject().SetActive(false);
}

// The menu's options window and its controls window (without the layout editor: the race's layouts
// are built already), over a dimmed race.
void Options(Scene& scene, Transform& manager)
{
    MenuWidgets ui(scene);
    // No camera is passed, so the template sets up a plain canvas with its own sorting. The last
    // argument adds the button that opens the controls window built below.
    OptionsWindowView& view = OptionsWindowTemplate(ui, manager, nullptr, true);
    DimBehind(scene, view.GetTransform());
    auto& windows = *manager.GetGameObject().GetComponent<Hollowpine::Core::UI::WindowManager>();
    BuildControlsWindow(ui, windows, nullptr, false);
    // The controls window is found by its object's name. If no child has that name, it simply gets
    // no dim layer.
    if (Transform* controls = manager.Find("ControlsWindow"))
        DimBehind(scene, *controls);
}
} // namespace

RaceWindows RaceWindowsTemplate(Scene& scene, Transform& parent, const char* menuScene, const char* raceScene)
{
    // Filled along the way: this function sets the manager, while Pause and Results set their own
    // fields. Options adds nothing to it.
    RaceWindows windows;
    // The scene's own focus manager, made before the window manager registers with it: the one of the
    // scene before (the menu) went with that scene.
    scene.CreateGameObject("FocusManager").AddComponent<Hollowpine::Core::UI::FocusManager>();
    GameObject& manager = H::Stretch(scene, parent, "Windows");
    // Must be in place before the windows are built, as Pause and Options look it up on this
    // object.
    manager.AddComponent<Hollowpine::Core::UI::WindowManager>();
    manager.AddComponent<WindowAudioLink>();
    windows.Manager = &manager;
    Pause(scene, manager.GetTransform(), windows, menuScene, raceScene);
    Options(scene, manager.GetTransform());
    Results(scene, manager.GetTransform(), windows, menuScene, raceScene);
    return windows;
}
