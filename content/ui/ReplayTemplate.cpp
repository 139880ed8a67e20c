/*
 * Builds the replay screen's widget tree in code and ties it to one view component. A canvas root
 * gets the drag area first, then the title and top controls, then a bottom bar whose children are
 * placed relative to it. Pointers to the widgets the view works with are gathered in one struct
 * along the way and handed over at the end, so a new control has to be created and stored before
 * that hand-over.
 */
#include "content/ui/ReplayTemplate.h"

#include "content/ui/HudWidgets.h"
#include "game/replay/ReplayCamera.h"
#include "game/replay/ReplayDragArea.h"
#include "game/replay/ReplayView.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Slider.h"

using namespace Runtime;
using namespace Runtime::UI;
namespace H = HudWidgets;

namespace
{
const Color Bar{0.05f, 0.07f, 0.11f, 0.82f};
const Color ButtonColor{0.16f, 0.36f, 0.72f, 1.0f};
const Color QuietButton{0.22f, 0.25f, 0.32f, 1.0f};
const Color Track{0.22f, 0.26f, 0.33f, 1.0f};
const Color Accent{0.95f, 0.55f, 0.12f, 1.0f};
const Color Ink{0.94f, 0.95f, 0.97f, 1.0f};
// Indexed together with the speed buttons. Raising SpeedCount without adding a caption here still
// compiles and leaves a null entry.
const char* const SpeedCaptions[ReplayView::SpeedCount] = {"0.25x", "0.5x", "1x", "2x", "4x"};

// The track's own object carries the slider, while fill and handle are its children and ignore
// raycasts, so a press on either lands on the track. The handle is 22 units taller than the track:
// 24 gives 46.
Slider& TimeBar(Scene& scene, Transform& parent, const H::Place& place)
{
    Image& track = H::Panel(scene, parent, "ReplayTimeBar", place, Track);
    Slider& slider = track.GetGameObject().AddComponent<Slider>();
    Image& fill = H::Panel(scene, track.GetTransform(), "Fill", {{0.0f, 0.5f}, {}, place.Size}, Accent);
    fill.SetRaycastTarget(false);
    Image& handle = H::Panel(scene, track.GetTransform(), "Handle",
                             {{0.5f, 0.5f}, {}, {26.0f, place.Size.y + 22.0f}}, Ink);
    handle.SetRaycastTarget(false);
    slider.SetTargetGraphic(&handle);
    slider.SetFillRect(fill.GetGameObject().GetComponent<RectTransform>());
    slider.SetHandleRect(handle.GetGameObject().GetComponent<RectTransform>());
    return slider;
}
} // namespace

ReplayView& ReplayTemplate(Scene& scene, Camera& camera, GameObject& cameraObject)
{
    GameObject& root = scene.CreateGameObject("ReplayInterface");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetScreenSpace(camera);
    // Sizes and offsets below are in these units: the 1840 wide bar leaves (1920 - 1840) / 2 = 40
    // at each side, matching the title's and Back's margins.
    canvas.SetReferenceResolution({1920.0f, 1080.0f});
    Transform& screen = root.GetTransform();

    // First, so every control draws over it and takes its own presses.
    GameObject& drag = H::Stretch(scene, screen, "ReplayDragArea");
    drag.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The ReplayCamera is looked up once, here, so it must already be on cameraObject when this
    // function is called.
    drag.AddComponent<ReplayDragArea>().SetCamera(cameraObject.GetComponent<ReplayCamera>());

    ReplayView::Widgets w;
    H::Label(scene, screen, "ReplayTitle", {{0.0f, 1.0f}, {40.0f, -30.0f}, {500.0f, 80.0f}}, 56.0f,
             TextAnchor::MiddleLeft, "REPLAY");
    w.Back = &H::Button(scene, screen, "ReplayBack", {{1.0f, 1.0f}, {-40.0f, -30.0f}, {220.0f, 90.0f}},
                        "BACK", QuietButton);
    w.Followed = &H::Label(scene, screen, "ReplayFollowed", {{0.5f, 1.0f}, {0.0f, -40.0f}, {800.0f, 70.0f}},
                           44.0f, TextAnchor::MiddleCenter);

    Transform& bar =
        H::Panel(scene, screen, "ReplayBar", {{0.5f, 0.0f}, {0.0f, 20.0f}, {1840.0f, 230.0f}}, Bar)
            .GetTransform();
    // The last argument receives the caption label, which lets the view change the text later.
    w.Play = &H::Button(scene, bar, "ReplayPlay", {{0.0f, 1.0f}, {30.0f, -25.0f}, {200.0f, 80.0f}}, "PAUSE",
                        ButtonColor, &w.PlayCaption);
    // 53 down plus half of 24 is 65, the same centre line as the play button's 25 plus half of 80.
    w.TimeBar = &TimeBar(scene, bar, {{0.0f, 1.0f}, {270.0f, -53.0f}, {1180.0f, 24.0f}});
    w.Time = &H::Label(scene, bar, "ReplayTime", {{1.0f, 1.0f}, {-205.0f, -25.0f}, {180.0f, 80.0f}}, 40.0f,
                       TextAnchor::MiddleRight);
    w.Duration = &H::Label(scene, bar, "ReplayDuration", {{1.0f, 1.0f}, {-20.0f, -25.0f}, {170.0f, 80.0f}},
                           32.0f, TextAnchor::MiddleLeft, {}, false);
    float x = 30.0f;
    for (size_t i = 0; i < ReplayView::SpeedCount; ++i)
    {
        const std::string name = "ReplaySpeed" + std::to_string(i);
        w.Speeds[i] = &H::Button(scene, bar, name, {{0.0f, 0.0f}, {x, 25.0f}, {150.0f, 80.0f}},
                                 SpeedCaptions[i], QuietButton);
        Image& mark = H::Panel(scene, w.Speeds[i]->GetTransform(), "Chosen",
                               {{0.5f, 0.0f}, {0.0f, 0.0f}, {150.0f, 8.0f}}, Accent);
        mark.SetRaycastTarget(false);
        w.SpeedMarks[i] = &mark;
        // Button width 150 plus a gap of 20, so the buttons start at 30, 200, 370, 540 and 710.
        x += 170.0f;
    }
    w.SpeedChosen = Accent;
    // Fully transparent, so a mark in this colour disappears while its object stays active.
    w.SpeedOther = {0.0f, 0.0f, 0.0f, 0.0f};
    w.Camera = &H::Button(scene, bar, "ReplayCamera", {{1.0f, 0.0f}, {-290.0f, 25.0f}, {240.0f, 80.0f}},
                          "CHASE", QuietButton, &w.CameraCaption);
    w.NextCar = &H::Button(scene, bar, "ReplayNextCar", {{1.0f, 0.0f}, {-30.0f, 25.0f}, {240.0f, 80.0f}},
                           "NEXT CAR", QuietButton);

    ReplayView& view = root.AddComponent<ReplayView>();
    view.SetWidgets(w);
    return view;
}
