/*
 * Assembles the race display, and separately the 3D nitro bottles, from code. Each group of
 * widgets has its own function, which makes the objects, gives them to a view component and then
 * adds the presenter that goes with the view. RaceHudTemplate calls these functions in a fixed
 * order under one canvas, and its NitroDisplay argument decides whether the fuel gauge is among
 * them. NitroBottlesTemplate is called on its own and builds meshes in the world instead of canvas
 * widgets. The groups share the scene, the display's transform and a few colours.
 */
#include "content/ui/RaceHudTemplate.h"

#include "content/ui/ControlLayouts.h"
#include "content/ui/HudWidgets.h"
#include "content/ui/RaceMinimaps.h"
#include "game/controls/ControllerNotice.h"
#include "game/interface/DrivingPointsPresenter.h"
#include "game/interface/GamePauseInput.h"
#include "game/interface/GapPresenter.h"
#include "game/interface/InputLayoutsPresenter.h"
#include "game/interface/LiveTimerPresenter.h"
#include "game/interface/MinimapPresenter.h"
#include "game/interface/NitroMultiplierPresenter.h"
#include "game/interface/NitroPresenter.h"
#include "game/interface/NitroView3D.h"
#include "game/interface/RaceCountdownPresenter.h"
#include "game/interface/RaceLapTitlePresenter.h"
#include "game/interface/SpeedMeterPresenter.h"
#include "game/interface/TraitPresenter.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RectTransform.h"

using namespace Runtime;
using namespace Runtime::UI;
namespace H = HudWidgets;
using HudWidgets::Place;

namespace
{
const Color Shade{0.04f, 0.05f, 0.08f, 0.55f};
// Shared by the fuel column, the multiplier's ring and increments, the player's arrow on the
// minimap and the full cells of the bottles, so a change here recolours all of them.
const Color Nitro{0.25f, 0.75f, 1.0f, 1.0f};
const Color Gold{1.0f, 0.82f, 0.25f, 1.0f};

void Timer(Scene& scene, Transform& hud)
{
    GameObject& go = H::Rect(scene, hud, "LiveTimer", {{0.0f, 1.0f}, {40.0f, -30.0f}, {460.0f, 170.0f}});
    Text& time = H::Label(scene, go.GetTransform(), "RaceTime", {{0.0f, 1.0f}, {}, {460.0f, 90.0f}}, 72.0f,
                          TextAnchor::MiddleLeft);
    // Starts 90 units down, which is the height of the time text, so the two lines stack without
    // overlapping: 90 + 64 = 154 of the 170 units available.
    Text& lap = H::Label(scene, go.GetTransform(), "Lap", {{0.0f, 1.0f}, {0.0f, -90.0f}, {460.0f, 64.0f}},
                         48.0f, TextAnchor::MiddleLeft);
    go.AddComponent<LiveTimerView>().SetWidgets(&time, &lap);
    go.AddComponent<LiveTimerPresenter>();
}

// Ahead and behind differ in sign and mark too, so neither palette leans on hue alone; the
// colour-blind one is blue against orange.
const GapPalette GapColours{{0.35f, 0.95f, 0.45f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, {1.0f, 0.35f, 0.3f, 1.0f}};
// Holds the same three slots in the same order as GapColours. The grey in the middle is unchanged
// and only the outer two colours differ.
const GapPalette GapColourBlind{
    {0.35f, 0.7f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, {1.0f, 0.62f, 0.0f, 1.0f}};

// The gap to the reference run, beside the timer for a moment at each checkpoint (the nitro gauge
// is under it).
void Gap(Scene& scene, Transform& hud)
{
    // The timer starts at 40 and is 460 wide, so 500 is where its right edge ends.
    GameObject& go = H::Rect(scene, hud, "GapDisplay", {{0.0f, 1.0f}, {500.0f, -35.0f}, {340.0f, 80.0f}});
    Image& plate = H::Panel(scene, go.GetTransform(), "GapPlate", {{0.0f, 1.0f}, {}, {340.0f, 80.0f}}, Shade);
    // The mark covers 14 to 74 and the gap's text 84 to 334, which keeps both inside the plate's
    // width of 340.
    Text& mark = H::Label(scene, plate.GetTransform(), "GapMark",
                          {{0.0f, 0.5f}, {14.0f, 0.0f}, {60.0f, 70.0f}}, 44.0f, TextAnchor::MiddleCenter);
    Text& gap = H::Label(scene, plate.GetTransform(), "Gap", {{0.0f, 0.5f}, {84.0f, 0.0f}, {250.0f, 76.0f}},
                         56.0f, TextAnchor::MiddleLeft);
    // The plate is passed twice, as an object and as an image. Both palettes go in together, so
    // choosing between them is left to the view.
    go.AddComponent<GapView>().SetWidgets({&plate.GetGameObject(), &gap, &mark, &plate}, GapColours,
                                          GapColourBlind);
    go.AddComponent<GapPresenter>();
}

void Countdown(Scene& scene, Transform& hud)
{
    // The box is 280 high and centred 140 above the middle of the screen, so its lower edge lies
    // exactly on the middle.
    GameObject& go = H::Rect(scene, hud, "Countdown", {{0.5f, 0.5f}, {0.0f, 140.0f}, {800.0f, 280.0f}});
    Text& time = H::Label(scene, go.GetTransform(), "CountdownText", {{0.5f, 0.5f}, {}, {800.0f, 280.0f}},
                          220.0f, TextAnchor::MiddleCenter);
    time.SetColor(Gold);
    go.AddComponent<RaceCountdownView>().SetWidgets(&time, nullptr);
    go.AddComponent<RaceCountdownPresenter>();
}

void LapTitle(Scene& scene, Transform& hud)
{
    GameObject& go = H::Rect(scene, hud, "LapTitle", {{0.5f, 0.5f}, {0.0f, 300.0f}, {1100.0f, 160.0f}});
    Text& text = H::Label(scene, go.GetTransform(), "LapTitleText", {{0.5f, 0.5f}, {}, {1100.0f, 160.0f}},
                          120.0f, TextAnchor::MiddleCenter);
    // Only the text is hidden. The object that carries the view and the presenter stays active.
    text.GetGameObject().SetActive(false);
    go.AddComponent<RaceLapTitleView>().SetWidgets(&text, nullptr, 2.5f);
    go.AddComponent<RaceLapTitlePresenter>();
}

void Speed(Scene& scene, Transform& hud)
{
    GameObject& go = H::Rect(scene, hud, "SpeedMeter", {{0.5f, 0.0f}, {0.0f, 40.0f}, {480.0f, 90.0f}});
    Text& speed = H::Label(scene, go.GetTransform(), "Speed", {{0.5f, 0.5f}, {}, {480.0f, 90.0f}}, 72.0f,
                           TextAnchor::MiddleCenter);
    go.AddComponent<SpeedMeterView>().SetWidgets(&speed);
    go.AddComponent<SpeedMeterPresenter>();
}

// The fuel column on the left edge, the combo's multiplier under it and its run-out time above.
void NitroGauge(Scene& scene, Transform& hud)
{
    // The column is 400 high in a box of 520, which leaves 60 units free above and below it. The
    // two texts are 60 high and pushed 10 units outwards, so each stands 10 units clear of the
    // column.
    GameObject& go = H::Rect(scene, hud, "NitroGauge", {{0.0f, 0.5f}, {40.0f, -20.0f}, {200.0f, 520.0f}});
    H::Panel(scene, go.GetTransform(), "FuelBack", {{0.0f, 0.5f}, {0.0f, 0.0f}, {70.0f, 400.0f}}, Shade);
    Image& fill =
        H::Panel(scene, go.GetTransform(), "FuelFill", {{0.0f, 0.5f}, {0.0f, 0.0f}, {70.0f, 400.0f}}, Nitro);
    // A filled image draws only a part of itself. Growing from the bottom, it uncovers the dark
    // back of the same size and place as the fuel runs down.
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Vertical);
    fill.SetFillOrigin(Image::OriginBottom);
    // The fuel has a view and presenter pair of its own on the fill image, with only the image
    // slot used. NitroView below receives that presenter rather than the image.
    fill.GetGameObject().AddComponent<TraitView>().SetWidgets(&fill, nullptr, nullptr, nullptr);
    TraitPresenter& fuel = fill.GetGameObject().AddComponent<TraitPresenter>();
    Text& multiplier =
        H::Label(scene, go.GetTransform(), "FillMultiplierText",
                 {{0.0f, 0.0f}, {0.0f, -10.0f}, {200.0f, 60.0f}}, 44.0f, TextAnchor::MiddleLeft);
    Text& runout = H::Label(scene, go.GetTransform(), "RunoutTime",
                            {{0.0f, 1.0f}, {0.0f, 10.0f}, {200.0f, 60.0f}}, 40.0f, TextAnchor::MiddleLeft);
    runout.SetColor(Gold);
    runout.GetGameObject().SetActive(false);
    go.AddComponent<NitroView>().SetWidgets(&fuel, &multiplier, &runout);
    go.AddComponent<NitroPresenter>();
}

// The fill multiplier beside the fuel column: its number in a ring that fills towards the next step,
// and the "+N" of each claim.
void NitroMultiplier(Scene& scene, Transform& hud)
{
    // The fuel column spans 40 to 110 from the left edge, so the ring at 140 stands 30 units
    // beside it.
    GameObject& go =
        H::Rect(scene, hud, "NitroMultiplier", {{0.0f, 0.5f}, {140.0f, 150.0f}, {120.0f, 120.0f}});
    H::Panel(scene, go.GetTransform(), "RingBack", {{0.5f, 0.5f}, {}, {120.0f, 120.0f}}, Shade);
    Image& ring = H::Panel(scene, go.GetTransform(), "Ring", {{0.5f, 0.5f}, {}, {120.0f, 120.0f}},
                           {Nitro.r, Nitro.g, Nitro.b, 0.6f});
    // The ring fills around its centre, starting at the top. The plate of the same size behind it
    // shows the part still missing.
    ring.SetType(Image::Type::Filled);
    ring.SetFillMethod(Image::FillMethod::Radial360);
    ring.SetFillOrigin(Image::Origin360Top);
    Text& value = H::Label(scene, go.GetTransform(), "Value", {{0.5f, 0.5f}, {}, {120.0f, 120.0f}}, 64.0f,
                           TextAnchor::MiddleCenter, "1");
    GameObject& increments =
        H::Rect(scene, go.GetTransform(), "Increments", {{1.0f, 0.5f}, {20.0f, 0.0f}, {160.0f, 80.0f}});
    // The increment texts are made once, PoolSize of them, all hidden and all at the same spot.
    // Showing them and keeping them apart is up to the view.
    std::vector<Text*> pool;
    for (size_t i = 0; i < NitroMultiplierView::PoolSize; ++i)
    {
        Text& text = H::Label(scene, increments.GetTransform(), "Increment",
                              {{0.0f, 0.5f}, {}, {160.0f, 80.0f}}, 48.0f, TextAnchor::MiddleLeft);
        text.SetColor(Nitro);
        text.GetGameObject().SetActive(false);
        pool.push_back(&text);
    }
    go.AddComponent<NitroMultiplierView>().SetWidgets(&value, &ring, {}, pool);
    go.AddComponent<NitroMultiplierPresenter>();
}

// The combo read-out at the top centre: running value and multiplier, the activity pop-up under it,
// and the result in their place once a combo succeeds.
void DrivingPoints(Scene& scene, Transform& hud)
{
    // Values, activity and result are three separate children that all start hidden, while this
    // object stays active with the view and presenter. Values and result share the same top edge,
    // which is why only one of them can be shown at a time without overlap.
    GameObject& go = H::Rect(scene, hud, "DrivingPoints", {{0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 260.0f}});
    DrivingPointsView::Widgets w;
    GameObject& values = H::Rect(scene, go.GetTransform(), "Values", {{0.5f, 1.0f}, {}, {900.0f, 100.0f}});
    w.Values = &values;
    // The value is right-aligned and ends at -80 + 200 = 120. The multiplier is left-aligned and
    // starts at 280 - 120 = 160. The pair therefore keeps a gap of 40 however many digits the
    // value has.
    w.Value = &H::Label(scene, values.GetTransform(), "PointsValue",
                        {{0.5f, 0.5f}, {-80.0f, 0.0f}, {400.0f, 100.0f}}, 80.0f, TextAnchor::MiddleRight);
    w.Multiplier = &H::Label(scene, values.GetTransform(), "PointsMultiplier",
                             {{0.5f, 0.5f}, {280.0f, 0.0f}, {240.0f, 100.0f}}, 56.0f, TextAnchor::MiddleLeft);
    w.Multiplier->SetColor(Gold);
    values.SetActive(false);
    // The values above are 100 high, so starting at -110 leaves 10 units between the two rows.
    GameObject& activity =
        H::Rect(scene, go.GetTransform(), "Activity", {{0.5f, 1.0f}, {0.0f, -110.0f}, {900.0f, 70.0f}});
    w.Activity = &activity;
    w.Icon = &H::Panel(scene, activity.GetTransform(), "ActivityIcon",
                       {{0.5f, 0.5f}, {-300.0f, 0.0f}, {60.0f, 60.0f}}, Gold);
    w.Title = &H::Label(scene, activity.GetTransform(), "ActivityTitle",
                        {{0.5f, 0.5f}, {-20.0f, 0.0f}, {460.0f, 70.0f}}, 44.0f, TextAnchor::MiddleCenter);
    w.ActivityValue =
        &H::Label(scene, activity.GetTransform(), "ActivityValue",
                  {{0.5f, 0.5f}, {300.0f, 0.0f}, {200.0f, 70.0f}}, 44.0f, TextAnchor::MiddleLeft);
    activity.SetActive(false);
    GameObject& result = H::Rect(scene, go.GetTransform(), "Result", {{0.5f, 1.0f}, {}, {900.0f, 120.0f}});
    w.Result = &result;
    w.ResultValue = &H::Label(scene, result.GetTransform(), "ResultValue",
                              {{0.5f, 0.5f}, {}, {900.0f, 120.0f}}, 96.0f, TextAnchor::MiddleCenter);
    w.ResultValue->SetColor(Gold);
    result.SetActive(false);
    go.AddComponent<DrivingPointsView>().SetWidgets(w);
    go.AddComponent<DrivingPointsPresenter>();
}

// The race's map in the top right corner, under the pause and layout buttons: the map turns and
// slides under the player's arrow, the ghosts ride on it as dots.
void Minimap(Scene& scene, Transform& hud)
{
    const float size = RaceHudMinimapSize;
    // The buttons above start 30 units down and are 90 high, so they end at 120 and the map begins
    // 20 units below them.
    GameObject& go = H::Rect(scene, hud, "Minimap", {{1.0f, 1.0f}, {-40.0f, -140.0f}, {size, size}});
    Image& frame =
        H::Panel(scene, go.GetTransform(), "MinimapFrame", {{0.5f, 0.5f}, {}, {size, size}}, Shade);
    // Clips the map and the ghosts to the square window, since both move about beneath it.
    frame.GetGameObject().AddComponent<RectMask>();
    // The nesting order matters. The positioner slides the map inside the rotator, and the rotator
    // then turns the result about the window's centre, where the player's arrow is. Nested the
    // other way round, the map would turn about its own middle instead of the player. Both have no
    // size, as they serve only as pivots.
    GameObject& rotator =
        H::Rect(scene, frame.GetTransform(), "MinimapRotator", {{0.5f, 0.5f}, {}, {0.0f, 0.0f}});
    GameObject& positioner =
        H::Rect(scene, rotator.GetTransform(), "MinimapPositioner", {{0.5f, 0.5f}, {}, {0.0f, 0.0f}});
    MinimapView::Widgets w;
    w.Rotator = rotator.GetComponent<RectTransform>();
    w.Positioner = positioner.GetComponent<RectTransform>();
    w.Minimap = &H::Panel(scene, positioner.GetTransform(), "MinimapPicture",
                          {{0.5f, 0.5f}, {}, {size, size}}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Fills every slot the view offers, so the number of dots follows the view's array. The dots
    // are children of the positioner, like the picture, so they take part in its slide and turn.
    // They stay hidden until a ghost needs one.
    for (size_t i = 0; i < w.Ghosts.size(); ++i)
    {
        Image& dot = H::Panel(scene, positioner.GetTransform(), "MinimapGhost",
                              {{0.5f, 0.5f}, {}, {16.0f, 16.0f}}, Color(0.95f, 0.55f, 0.2f, 0.9f));
        dot.GetGameObject().SetActive(false);
        w.Ghosts[i] = dot.GetRectTransform();
    }
    // The player: an arrow pointing up, at the centre.
    H::Panel(scene, frame.GetTransform(), "MinimapPlayer", {{0.5f, 0.5f}, {0.0f, -4.0f}, {22.0f, 22.0f}},
             Nitro);
    // The body reaches up to -4 + 11 = 7 and the nose starts at 12 - 6 = 6, so they overlap by one
    // unit and read as one arrow. Both hang on the frame, outside the rotator, and so stay still
    // while the map turns.
    H::Panel(scene, frame.GetTransform(), "MinimapPlayerNose", {{0.5f, 0.5f}, {0.0f, 12.0f}, {10.0f, 12.0f}},
             Nitro);
    w.Scale = RaceHudMinimapScale;
    go.AddComponent<MinimapView>().SetWidgets(w);
    go.AddComponent<MinimapPresenter>().SetRaceMinimaps(RaceMinimaps::ForGame());
}

void Controls(Scene& scene, Transform& hud, GamePauseWindowPresenter& pauseWindow)
{
    GameObject& go = H::Stretch(scene, hud, "InputLayouts");
    // The view gets its layouts before the presenter that cycles through them is added.
    go.AddComponent<InputLayoutsView>().SetLayouts(
        BuildControlLayouts(scene, go.GetTransform(), ControlLayoutUse::Race));
    InputLayoutsPresenter& layouts = go.AddComponent<InputLayoutsPresenter>();

    GamePauseInput& pause = hud.GetGameObject().AddComponent<GamePauseInput>();
    pause.SetWindow(&pauseWindow);
    UI::Button& pauseButton =
        H::Button(scene, hud, "Pause", {{1.0f, 1.0f}, {-40.0f, -30.0f}, {110.0f, 90.0f}}, "II", Shade);
    // The click holds a Ref and tests it first, so it does nothing once the pause input is gone.
    // The layout button below works the same way.
    pauseButton.onClick.Subscribe(
        [input = Ref<GamePauseInput>(pause)]
        {
            if (input)
                input->Pause();
        });
    // The pause button covers 40 to 150 from the right edge and this one 170 to 340, leaving 20
    // between them.
    UI::Button& layoutButton =
        H::Button(scene, hud, "Layout", {{1.0f, 1.0f}, {-170.0f, -30.0f}, {170.0f, 90.0f}}, "KEYS", Shade);
    layoutButton.onClick.Subscribe(
        [presenter = Ref<InputLayoutsPresenter>(layouts)]
        {
            if (presenter)
                presenter->CycleLayout();
        });
}
} // namespace

NitroDisplay StoredNitroDisplay()
{
    // Compares the stored number instead of casting it. A cast of 7, for example, would give a
    // value that is neither Gauge nor Bottles, and RaceHudTemplate would then leave the gauge out.
    return PlayerPrefs::Default().GetInt(NitroDisplayKey, 0) == static_cast<int>(NitroDisplay::Bottles)
               ? NitroDisplay::Bottles
               : NitroDisplay::Gauge;
}

GameObject& RaceHudTemplate(Scene& scene, Transform& parent, GamePauseWindowPresenter& pauseWindow,
                            NitroDisplay nitro)
{
    GameObject& hud = H::Stretch(scene, parent, "RaceHud");
    hud.AddComponent<Canvas>().SetSortingOrder(1);
    // The call order is also the order of the children: the full-screen control layouts come first
    // and the countdown comes after the other groups.
    Controls(scene, hud.GetTransform(), pauseWindow);
    Timer(scene, hud.GetTransform());
    Gap(scene, hud.GetTransform());
    Speed(scene, hud.GetTransform());
    // Only the fuel column depends on the choice; the multiplier's ring is built in both cases.
    if (nitro == NitroDisplay::Gauge)
        NitroGauge(scene, hud.GetTransform());
    Minimap(scene, hud.GetTransform());
    NitroMultiplier(scene, hud.GetTransform());
    DrivingPoints(scene, hud.GetTransform());
    LapTitle(scene, hud.GetTransform());
    Countdown(scene, hud.GetTransform());
    Text& notice =
        H::Label(scene, hud.GetTransform(), "ControllerNoticeText",
                 {{0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 70.0f}}, 40.0f, TextAnchor::MiddleCenter);
    hud.AddComponent<ControllerNotice>().SetLabel(&notice);
    return hud;
}

GameObject& NitroBottlesTemplate(Scene& scene, Transform& parent, Transform& lockedTo)
{
    // A cell and its gap take 0.12 + 0.03 = 0.15, so five of them make a bottle 0.75 high.
    // Neighbouring bottles are 0.28 apart and 0.2 wide, which leaves 0.08 between them.
    constexpr int Bottles = 3;
    constexpr int Cells = 5;
    constexpr float CellSide = 0.2f;
    constexpr float CellHeight = 0.12f;
    constexpr float CellGap = 0.03f;
    constexpr float BottleSpacing = 0.28f;
    const auto cellMesh = Primitives::Box(Vector3(CellSide, CellHeight, CellSide));
    const auto capMesh = Primitives::Box(Vector3(CellSide * 0.5f, CellHeight * 0.6f, CellSide * 0.5f));
    // One material serves all fifteen cells, so a colour set on it would show in each of them. The
    // colours are given to the NitroCellView of each cell instead.
    const auto material = std::make_shared<Material>("Unlit");

    GameObject& root = scene.CreateGameObject("NitroBottles");
    root.GetTransform().SetParent(&parent, false);
    GameObject& content = scene.CreateGameObject("Bottles");
    content.GetTransform().SetParent(&root.GetTransform(), false);
    std::vector<NitroBottleView*> bottles;
    for (int b = 0; b < Bottles; ++b)
    {
        GameObject& bottleObject = scene.CreateGameObject("NitroBottle");
        bottleObject.GetTransform().SetParent(&content.GetTransform(), false);
        // Centres the row on the root: for bottles 0, 1 and 2 the x positions are -0.28, 0 and
        // 0.28.
        bottleObject.GetTransform().SetLocalPosition(Vector3(
            (static_cast<float>(b) - 0.5f * static_cast<float>(Bottles - 1)) * BottleSpacing, 0.0f, 0.0f));
        std::vector<NitroCellView*> cells;
        for (int c = 0; c < Cells; ++c)
        {
            GameObject& cellObject = scene.CreateGameObject("NitroCell");
            cellObject.GetTransform().SetParent(&bottleObject.GetTransform(), false);
            // Half a step is added because a box is placed by its centre: cell 0 sits at 0.075 and
            // cell 4 at 0.675.
            cellObject.GetTransform().SetLocalPosition(
                Vector3(0.0f, (CellHeight + CellGap) * (static_cast<float>(c) + 0.5f), 0.0f));
            cellObject.AddComponent<MeshFilter>(cellMesh);
            MeshRenderer& renderer = cellObject.AddComponent<MeshRenderer>(material);
            NitroCellView& cell = cellObject.AddComponent<NitroCellView>();
            NitroCellView::RendererData data;
            data._empty = Color(0.32f, 0.36f, 0.44f, 1.0f);
            data._fill = Color(0.7f, 0.95f, 1.0f, 1.0f);
            data._full = Nitro;
            data._nitro = Color(1.0f, 0.45f, 0.1f, 1.0f);
            data._renderer = &renderer;
            cell.RenderersData.push_back(std::move(data));
            // Has to follow the push above, as the cell has no renderer or colours to paint with
            // before it.
            cell.Repaint();
            cells.push_back(&cell);
        }
        GameObject& cap = scene.CreateGameObject("NitroBottleCap");
        cap.GetTransform().SetParent(&bottleObject.GetTransform(), false);
        // The cap's centre is at 0.75 + 0.036 = 0.786 and its lower edge at 0.75. The top cell
        // ends at 0.735, so a gap of 0.015 remains.
        cap.GetTransform().SetLocalPosition(
            Vector3(0.0f, (CellHeight + CellGap) * Cells + CellHeight * 0.3f, 0.0f));
        cap.AddComponent<MeshFilter>(capMesh);
        // Each cap gets its own material because the grey is written into it; on the shared one it
        // would reach the cells.
        auto capMaterial = std::make_shared<Material>("Unlit");
        capMaterial->SetColor("_Color", Color(0.8f, 0.82f, 0.86f, 1.0f));
        cap.AddComponent<MeshRenderer>(std::move(capMaterial));
        NitroBottleView& bottle = bottleObject.AddComponent<NitroBottleView>();
        // The cells are listed from the bottom up and the bottles by rising x, so a change to
        // either loop's direction also changes the order the views receive.
        bottle.SetPoints(std::move(cells));
        bottles.push_back(&bottle);
    }
    NitroView3D& view = root.AddComponent<NitroView3D>();
    view.SetBottles(std::move(bottles));
    view.LockedTo = &lockedTo;
    // Beside the car's right flank, at roof height, where the chase camera sees it past the car.
    view.Offset = Vector3(1.5f, 1.0f, -0.4f);
    root.AddComponent<NitroPresenter>();
    return root;
}
