#include "content/ui/RaceHudTemplate.h"

#include "content/ui/HudWidgets.h"
#include "game/interface/DrivingPointsPresenter.h"
#include "game/interface/GamePauseInput.h"
#include "game/interface/GapPresenter.h"
#include "game/interface/InputLayoutsPresenter.h"
#include "game/interface/LiveTimerPresenter.h"
#include "game/interface/NitroMultiplierPresenter.h"
#include "game/interface/NitroPresenter.h"
#include "game/interface/OnScreenButton.h"
#include "game/interface/RaceCountdownPresenter.h"
#include "game/interface/RaceLapTitlePresenter.h"
#include "game/interface/SpeedMeterPresenter.h"
#include "game/interface/TraitPresenter.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"

using namespace Runtime;
using namespace Runtime::UI;
namespace H = HudWidgets;
using HudWidgets::Place;

namespace
{
const Color Shade{0.04f, 0.05f, 0.08f, 0.55f};
const Color Nitro{0.25f, 0.75f, 1.0f, 1.0f};
const Color Gold{1.0f, 0.82f, 0.25f, 1.0f};
const Color KeyColor{1.0f, 1.0f, 1.0f, 0.18f};

void Timer(Scene& scene, Transform& hud)
{
    GameObject& go = H::Rect(scene, hud, "LiveTimer", {{0.0f, 1.0f}, {40.0f, -30.0f}, {460.0f, 170.0f}});
    Text& time = H::Label(scene, go.GetTransform(), "RaceTime", {{0.0f, 1.0f}, {}, {460.0f, 90.0f}}, 72.0f,
                          TextAnchor::MiddleLeft);
    Text& lap = H::Label(scene, go.GetTransform(), "Lap", {{0.0f, 1.0f}, {0.0f, -90.0f}, {460.0f, 64.0f}},
                         48.0f, TextAnchor::MiddleLeft);
    go.AddComponent<LiveTimerView>().SetWidgets(&time, &lap);
    go.AddComponent<LiveTimerPresenter>();
}

// Ahead and behind differ in sign and mark too, so neither palette leans on hue alone; the
// colour-blind one is blue against orange.
const GapPalette GapColours{{0.35f, 0.95f, 0.45f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, {1.0f, 0.35f, 0.3f, 1.0f}};
const GapPalette GapColourBlind{
    {0.35f, 0.7f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, {1.0f, 0.62f, 0.0f, 1.0f}};

// The gap to the reference run, beside the timer for a moment at each checkpoint (the nitro gauge
// is under it).
void Gap(Scene& scene, Transform& hud)
{
    GameObject& go = H::Rect(scene, hud, "GapDisplay", {{0.0f, 1.0f}, {500.0f, -35.0f}, {340.0f, 80.0f}});
    Image& plate = H::Panel(scene, go.GetTransform(), "GapPlate", {{0.0f, 1.0f}, {}, {340.0f, 80.0f}}, Shade);
    Text& mark = H::Label(scene, plate.GetTransform(), "GapMark",
                          {{0.0f, 0.5f}, {14.0f, 0.0f}, {60.0f, 70.0f}}, 44.0f, TextAnchor::MiddleCenter);
    Text& gap = H::Label(scene, plate.GetTransform(), "Gap", {{0.0f, 0.5f}, {84.0f, 0.0f}, {250.0f, 76.0f}},
                         56.0f, TextAnchor::MiddleLeft);
    go.AddComponent<GapView>().SetWidgets({&plate.GetGameObject(), &gap, &mark, &plate}, GapColours,
                                          GapColourBlind);
    go.AddComponent<GapPresenter>();
}

void Countdown(Scene& scene, Transform& hud)
{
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
    GameObject& go = H::Rect(scene, hud, "NitroGauge", {{0.0f, 0.5f}, {40.0f, -20.0f}, {200.0f, 520.0f}});
    H::Panel(scene, go.GetTransform(), "FuelBack", {{0.0f, 0.5f}, {0.0f, 0.0f}, {70.0f, 400.0f}}, Shade);
    Image& fill =
        H::Panel(scene, go.GetTransform(), "FuelFill", {{0.0f, 0.5f}, {0.0f, 0.0f}, {70.0f, 400.0f}}, Nitro);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Vertical);
    fill.SetFillOrigin(Image::OriginBottom);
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
    GameObject& go =
        H::Rect(scene, hud, "NitroMultiplier", {{0.0f, 0.5f}, {140.0f, 150.0f}, {120.0f, 120.0f}});
    H::Panel(scene, go.GetTransform(), "RingBack", {{0.5f, 0.5f}, {}, {120.0f, 120.0f}}, Shade);
    Image& ring = H::Panel(scene, go.GetTransform(), "Ring", {{0.5f, 0.5f}, {}, {120.0f, 120.0f}},
                           {Nitro.r, Nitro.g, Nitro.b, 0.6f});
    ring.SetType(Image::Type::Filled);
    ring.SetFillMethod(Image::FillMethod::Radial360);
    ring.SetFillOrigin(Image::Origin360Top);
    Text& value = H::Label(scene, go.GetTransform(), "Value", {{0.5f, 0.5f}, {}, {120.0f, 120.0f}}, 64.0f,
                           TextAnchor::MiddleCenter, "1");
    GameObject& increments =
        H::Rect(scene, go.GetTransform(), "Increments", {{1.0f, 0.5f}, {20.0f, 0.0f}, {160.0f, 80.0f}});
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
    GameObject& go = H::Rect(scene, hud, "DrivingPoints", {{0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 260.0f}});
    DrivingPointsView::Widgets w;
    GameObject& values = H::Rect(scene, go.GetTransform(), "Values", {{0.5f, 1.0f}, {}, {900.0f, 100.0f}});
    w.Values = &values;
    w.Value = &H::Label(scene, values.GetTransform(), "PointsValue",
                        {{0.5f, 0.5f}, {-80.0f, 0.0f}, {400.0f, 100.0f}}, 80.0f, TextAnchor::MiddleRight);
    w.Multiplier = &H::Label(scene, values.GetTransform(), "PointsMultiplier",
                             {{0.5f, 0.5f}, {280.0f, 0.0f}, {240.0f, 100.0f}}, 56.0f, TextAnchor::MiddleLeft);
    w.Multiplier->SetColor(Gold);
    values.SetActive(false);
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

// One held key of an on-screen layout.
void Key(Scene& scene, Transform& layout, const char* name, const char* caption, Place place,
         const char* path)
{
    UI::Button& key = H::Button(scene, layout, name, place, caption, KeyColor);
    key.GetGameObject().AddComponent<OnScreenButton>().SetControlPath(path);
}

// Steering on one side, the pedals and boost on the other.
GameObject& ControlLayout(Scene& scene, Transform& parent, const char* name, bool steerLeft)
{
    GameObject& layout = H::Stretch(scene, parent, name);
    const float steerX = steerLeft ? 0.0f : 1.0f;
    const float side = steerLeft ? 1.0f : -1.0f;
    Key(scene, layout.GetTransform(), "SteerLeft", "<",
        {{steerX, 0.0f}, {side * 40.0f + (steerLeft ? 0.0f : -180.0f), 40.0f}, {160.0f, 160.0f}},
        "<Keyboard>/leftArrow");
    Key(scene, layout.GetTransform(), "SteerRight", ">",
        {{steerX, 0.0f}, {side * 40.0f + (steerLeft ? 180.0f : 0.0f), 40.0f}, {160.0f, 160.0f}},
        "<Keyboard>/rightArrow");
    const float pedalX = steerLeft ? 1.0f : 0.0f;
    const float inward = steerLeft ? -1.0f : 1.0f;
    Key(scene, layout.GetTransform(), "Accelerate", "GAS",
        {{pedalX, 0.0f}, {inward * 40.0f, 40.0f}, {160.0f, 200.0f}}, "<Keyboard>/upArrow");
    Key(scene, layout.GetTransform(), "Brake", "BRAKE",
        {{pedalX, 0.0f}, {inward * 220.0f, 40.0f}, {160.0f, 140.0f}}, "<Keyboard>/downArrow");
    Key(scene, layout.GetTransform(), "Boost", "BOOST",
        {{pedalX, 0.0f}, {inward * 40.0f, 270.0f}, {160.0f, 120.0f}}, "<Keyboard>/space");
    return layout;
}

void Controls(Scene& scene, Transform& hud, GamePauseWindowPresenter& pauseWindow)
{
    GameObject& go = H::Stretch(scene, hud, "InputLayouts");
    GameObject& left = ControlLayout(scene, go.GetTransform(), "SteerLeftLayout", true);
    GameObject& right = ControlLayout(scene, go.GetTransform(), "SteerRightLayout", false);
    go.AddComponent<InputLayoutsView>().SetLayouts({&left, &right});
    InputLayoutsPresenter& layouts = go.AddComponent<InputLayoutsPresenter>();

    GamePauseInput& pause = hud.GetGameObject().AddComponent<GamePauseInput>();
    pause.SetWindow(&pauseWindow);
    UI::Button& pauseButton =
        H::Button(scene, hud, "Pause", {{1.0f, 1.0f}, {-40.0f, -30.0f}, {110.0f, 90.0f}}, "II", Shade);
    pauseButton.onClick.Subscribe(
        [input = Ref<GamePauseInput>(pause)]
        {
            if (input)
                input->Pause();
        });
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

GameObject& RaceHudTemplate(Scene& scene, Transform& parent, GamePauseWindowPresenter& pauseWindow)
{
    GameObject& hud = H::Stretch(scene, parent, "RaceHud");
    hud.AddComponent<Canvas>().SetSortingOrder(1);
    Controls(scene, hud.GetTransform(), pauseWindow);
    Timer(scene, hud.GetTransform());
    Gap(scene, hud.GetTransform());
    Speed(scene, hud.GetTransform());
    NitroGauge(scene, hud.GetTransform());
    NitroMultiplier(scene, hud.GetTransform());
    DrivingPoints(scene, hud.GetTransform());
    LapTitle(scene, hud.GetTransform());
    Countdown(scene, hud.GetTransform());
    return hud;
}
