/*
 * Builds the two scenes that come before the menu, wholly in code. The consent scene shows a text
 * and an Accept button; the click stores the answer through the gate component, which then moves
 * on. The loader scene holds the application loader, told which server to use, with a loading
 * screen that follows it. The small helpers at the top make the canvas, rectangles, pictures and
 * labels, and place each one relative to the parent it is given.
 */
#include "content/scenes/StartupScreens.h"

#include "content/ui/AvatarFonts.h"
#include "content/ui/LoadingScreenTemplate.h"
#include "game/startup/ApplicationLoader.h"
#include "game/startup/GDPR.h"
#include "game/startup/LoadScene.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

#include <memory>
#include <string>
#include <utility>

using namespace Runtime;
using namespace Runtime::UI;

namespace
{
constexpr const char* BodyFontPath = "fonts/DejaVuSans.ttf";
const Color Background{0.08f, 0.10f, 0.14f, 1.0f};
const Color Panel{0.16f, 0.19f, 0.25f, 1.0f};
const Color Accent{0.95f, 0.55f, 0.12f, 1.0f};
const Color Ink{0.93f, 0.94f, 0.96f, 1.0f};
const Color Muted{0.62f, 0.66f, 0.74f, 1.0f};

const char* const ConsentText =
    "Montaro keeps a device identifier, your race times and ghosts on its server so that you can race "
    "other players' ghosts and join tournaments. Your settings stay on this computer. Nothing is sold "
    "or shared with anybody else.";

// A screen-space canvas at the reference resolution over a plain camera; returns its root.
Transform& Screen(Scene& scene, const std::string& name)
{
    GameObject& eye = scene.CreateGameObject(name + "Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Background);
    GameObject& canvasObject = scene.CreateGameObject(name + "Canvas");
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetScreenSpace(camera);
    // Positions and sizes in the consent screen are in units of this 1920 by 1080 canvas, not in
    // pixels of the real window.
    canvas.SetReferenceResolution({1920.0f, 1080.0f});
    return canvasObject.GetTransform();
}

// The parent is set without keeping the world position, so the place given is measured from the
// parent.
GameObject& Rect(Scene& scene, const std::string& name, Transform& parent, Vector2 at, Vector2 size)
{
    GameObject& go = scene.CreateGameObject(name);
    go.GetTransform().SetParent(&parent, false);
    go.AddComponent<RectTransform>(size);
    go.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    return go;
}

// For decoration: it takes no part in raycasts, so it cannot catch a click meant for a button.
// Anything clickable needs an Image made without this helper.
Image& Box(Scene& scene, const std::string& name, Transform& parent, Vector2 at, Vector2 size, Color color)
{
    Image& image = Rect(scene, name, parent, at, size).AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Labels ignore raycasts too, which lets a caption lie over its button without taking the click.
// Bold text uses a different font file, not a style of the same font.
Text& Label(Scene& scene, const std::string& name, Transform& parent, Vector2 at, Vector2 size,
            const std::string& text, float fontSize, bool bold, TextAnchor anchor = TextAnchor::MiddleCenter)
{
    Text& label = Rect(scene, name, parent, at, size).AddComponent<Text>();
    label.SetFont(Font::Find(bold ? LabelFontPath : BodyFontPath));
    label.SetFontSize(fontSize);
    label.SetAlignment(anchor);
    label.SetColor(Ink);
    label.SetRaycastTarget(false);
    label.SetText(text);
    return label;
}

// Adds the component and names its target scene; nothing is loaded until the component is asked
// to.
LoadScene& SceneSwitch(GameObject& go, const char* level)
{
    LoadScene& load = go.AddComponent<LoadScene>();
    load._level = level;
    return load;
}

void BuildConsent(Scene& scene)
{
    Transform& root = Screen(scene, "Consent");
    // The gate again, here to store the answer and continue to the loader.
    GameObject& gateObject = scene.CreateGameObject("ConsentGate");
    GDPR& gate = gateObject.AddComponent<GDPR>();
    // Both switches are LoadScene components on the same object, so looking one up by type would
    // not tell them apart. The gate keeps a pointer to each.
    gate._GDPRScene = &SceneSwitch(gateObject, ConsentSceneName);
    gate._otherScene = &SceneSwitch(gateObject, LoaderSceneName);

    Box(scene, "ConsentPanel", root, {0, 20}, {1100, 640}, Panel);
    Label(scene, "ConsentTitle", root, {0, 250}, {1000, 90}, "Before you race", 60.0f, true);
    Text& body = Label(scene, "ConsentBody", root, {0, 40}, {940, 260}, ConsentText, 34.0f, false,
                       TextAnchor::UpperLeft);
    body.SetColor(Muted);
    body.SetLineSpacing(1.2f);
    body.SetHorizontalOverflow(HorizontalWrapMode::Wrap);

    GameObject& acceptObject = Rect(scene, "Accept", root, {0, -200}, {420, 100});
    // Made directly and not with Box, because the button needs a face that still receives
    // raycasts.
    Image& face = acceptObject.AddComponent<Image>();
    face.SetColor(Accent);
    Button& accept = acceptObject.AddComponent<Button>();
    accept.SetTargetGraphic(&face);
    Label(scene, "AcceptCaption", acceptObject.GetTransform(), {0, 0}, {420, 100}, "Accept", 40.0f, true);
    // The answer is stored before the scene is switched, as the gate is what chooses the way on.
    // The Ref makes a click do nothing once the gate is gone.
    accept.onClick.Subscribe(
        [gate = Ref<GDPR>(&gate)]
        {
            if (!gate)
                return;
            gate->Accept();
            gate->LoadScene();
        });
}

void BuildLoader(Scene& scene, const std::string& server)
{
    GameObject& loaderObject = scene.CreateGameObject("ApplicationLoader");
    ApplicationLoader& loader = loaderObject.AddComponent<ApplicationLoader>();
    loader._server = server;
    // The caption starts as "Signing in" and the next one is tied to the value 0.1, early in the
    // loading.
    LoadingScreenTemplate(scene, &loader, {{0.0f, "Signing in"}, {0.1f, "Loading the game"}});
}
} // namespace

// The server name is moved into the registered builder, which keeps it and passes it on by
// reference, so the loader scene can be built more than once with the same name.
void RegisterStartupScenes(std::string server)
{
    SceneManager::Register(ConsentSceneName, BuildConsent);
    SceneManager::Register(LoaderSceneName,
                           [server = std::move(server)](Scene& scene) { BuildLoader(scene, server); });
}
