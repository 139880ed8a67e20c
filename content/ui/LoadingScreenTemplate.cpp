/*
 * Assembles the loading screen as one tree under a root that carries its own camera: a canvas,
 * then the title, the progress bar and the tip card. For the bar and the tips, a view component is
 * given pointers to the widgets it drives, and a presenter on the same object is given the data.
 * The caller gets the root and the progress presenter back.
 */
#include "content/ui/LoadingScreenTemplate.h"

#include "content/ui/HudWidgets.h"
#include "content/ui/LoadingTipCards.h"
#include "game/interface/LoadingTipsPresenter.h"
#include "game/interface/ProgressPresenter.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Scene.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

using namespace Runtime;
using namespace Runtime::UI;
namespace H = HudWidgets;

namespace
{
const Color Background{0.08f, 0.10f, 0.14f, 1.0f};
const Color Track{0.16f, 0.19f, 0.25f, 1.0f};
const Color Accent{0.95f, 0.55f, 0.12f, 1.0f};
const Color Muted{0.62f, 0.66f, 0.74f, 1.0f};
constexpr float TipSeconds = 4.0f;
// Above the scene's own cameras and canvases while it builds underneath.
constexpr float CameraDepth = 100.0f;
constexpr int SortOrder = 5000;
// The camera's culling mask and the canvas use the same layer; if they differ, the screen is not
// drawn.
constexpr int UILayer = 5;
} // namespace

LoadingScreen LoadingScreenTemplate(Scene& scene, Component* source, std::vector<ProgressView::Stage> stages)
{
    GameObject& root = scene.CreateGameObject("LoadingScreen");
    Camera& camera = root.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Background);
    camera.SetDepth(CameraDepth);
    // Only its own canvas: the scene being built underneath stays unseen.
    camera.SetCullingMask(LayerMask::Of(UILayer));
    root.SetLayer(UILayer);

    GameObject& canvasObject = scene.CreateGameObject("LoadingCanvas");
    // Set before any child is built, because the HudWidgets builders copy their parent's layer.
    canvasObject.SetLayer(UILayer);
    canvasObject.GetTransform().SetParent(&root.GetTransform(), false);
    canvasObject.AddComponent<RectTransform>(Vector2{1920.0f, 1080.0f});
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetScreenSpace(camera);
    canvas.SetReferenceResolution({1920.0f, 1080.0f});
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(SortOrder);
    Transform& screen = canvasObject.GetTransform();

    H::Label(scene, screen, "LoaderTitle", {{0.5f, 0.5f}, {0.0f, 160.0f}, {1200.0f, 140.0f}}, 120.0f,
             TextAnchor::MiddleCenter, "MONTARO");

    GameObject& barObject =
        H::Rect(scene, screen, "LoadingProgress", {{0.5f, 0.5f}, {0.0f, -40.0f}, {1000.0f, 28.0f}});
    auto& progressView = barObject.AddComponent<ProgressView>();
    // The visible parts hang under this child, while the view and the presenter sit on the bar
    // object itself, so hiding parts leaves both components active.
    GameObject& shown = H::Stretch(scene, barObject.GetTransform(), "Shown");
    Transform& bar = shown.GetTransform();
    Image& track = H::Panel(scene, bar, "LoadingTrack", {{0.5f, 0.5f}, {}, {1000.0f, 28.0f}}, Track);
    track.SetRaycastTarget(false);
    Image& fill = H::Panel(scene, bar, "LoadingBar", {{0.5f, 0.5f}, {}, {1000.0f, 28.0f}}, Accent);
    fill.SetRaycastTarget(false);
    // The fill has the track's full size and is cropped from the left by its amount, so progress
    // changes the amount, never the rect.
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillOrigin(Image::OriginLeft);
    fill.SetFillAmount(0.0f);
    Text& percent = H::Label(scene, bar, "LoadingPercent", {{0.5f, 0.5f}, {0.0f, -60.0f}, {400.0f, 60.0f}},
                             34.0f, TextAnchor::MiddleCenter, "0 %");
    Text& caption = H::Label(scene, bar, "LoadingCaption", {{0.5f, 0.5f}, {0.0f, 60.0f}, {1000.0f, 60.0f}},
                             34.0f, TextAnchor::MiddleCenter, {}, false);
    caption.SetColor(Muted);
    progressView._image = &fill;
    progressView._percent = &percent;
    progressView._text = &caption;
    progressView._stages = std::move(stages);
    if (!source)
    {
        // The casts give the list a single element type, since Image and Text pointers would not
        // deduce to one.
        for (Graphic* part :
             {static_cast<Graphic*>(&track), static_cast<Graphic*>(&fill), static_cast<Graphic*>(&percent)})
            part->GetGameObject().SetActive(false);
        // Read from the view, because `stages` has been moved from by now. An empty list gives an
        // empty caption.
        caption.SetText(progressView._stages.empty() ? std::string() : progressView._stages.front().Caption);
    }
    // Added once the view has its widgets and stages. A null source is passed on as it is.
    auto& progress = barObject.AddComponent<ProgressPresenter>();
    progress.SetProgressable(source);

    // The card spans y -400 to -200. The percentage above it ends at -40 - 60 - 30 = -130, so the
    // two do not overlap.
    GameObject& tipObject =
        H::Rect(scene, screen, "LoadingTip",
                {{0.5f, 0.5f}, {0.0f, -300.0f}, {LoadingTipCardWidth, LoadingTipCardHeight}});
    auto& tipsView = tipObject.AddComponent<LoadingTipsView>();
    Image& card = H::Stretch(scene, tipObject.GetTransform(), "TipCard").AddComponent<Image>();
    card.SetRaycastTarget(false);
    card.SetPreserveAspect(true);
    tipsView._tipImage = &card;
    auto& tips = tipObject.AddComponent<LoadingTipsPresenter>();
    tips._tipsCataloque = LoadingTipCards();
    tips._changeSeconds = TipSeconds;
    // Both pointers refer to objects living in the scene; the struct owns neither.
    return {&root, &progress};
}
