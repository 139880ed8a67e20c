/*
 * Builds a car's overhead badge as a small tree: a scaled canvas root fixed to the car, a content
 * object holding a panel, a number plate and a nickname, and a view and presenter on the root. The
 * view receives the content, the nickname text and the plate's AvatarPresenter, so those must
 * exist before it is wired. Layout is computed in UI units from the panel size, with the plate in
 * a square at the left and the name filling the rest.
 */
#include "content/templates/GhostProfileDisplayTemplate.h"

#include "content/templates/NumberPlateTemplate.h"
#include "content/ui/AvatarFonts.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/menus/UserProfileView.h"
#include "game/race/effects/CanvasBillboard.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

using namespace Runtime;
using namespace Runtime::UI;

namespace
{
constexpr float Width = 280.0f;
constexpr float Height = 72.0f;
constexpr float Badge = 60.0f;

GameObject& Child(Scene& scene, Transform& parent, const char* name, Vector2 size, Vector3 position = {})
{
    GameObject& go = scene.CreateGameObject(name);
    go.GetTransform().SetParent(&parent, false);
    go.GetTransform().SetLocalPosition(position);
    go.AddComponent<RectTransform>(size);
    return go;
}
} // namespace

GameObject& GhostProfileDisplayTemplate(Scene& scene, Transform& car)
{
    return Instantiate(
        [&]() -> GameObject&
        {
            GameObject& root = scene.CreateGameObject("ProfileDisplay");
            // The root, content and plate take the car's layer, so they follow it if the car is
            // put on another one.
            root.SetLayer(car.GetGameObject().Layer());
            Transform& t = root.GetTransform();
            t.SetParent(&car, false);
            t.SetLocalPosition({0.0f, GhostProfileDisplayHeight, 0.0f});
            // One UI unit becomes a centimetre, which makes the 280 by 72 panel 2.8 m by 0.72 m.
            t.SetLocalScale({0.01f, 0.01f, 0.01f});
            root.AddComponent<RectTransform>(Vector2{Width, Height});
            root.AddComponent<Canvas>().SetSortingOrder(10);
            root.AddComponent<CanvasGroup>();
            root.AddComponent<CanvasBillboard>();

            // Hidden until a profile is shown.
            GameObject& content = Child(scene, t, "Content", {Width, Height});
            content.SetLayer(root.Layer());
            Image& panel =
                Child(scene, content.GetTransform(), "Panel", {Width, Height}).AddComponent<Image>();
            panel.SetColor({0.05f, 0.06f, 0.09f, 0.55f});

            GameObject& plate = NumberPlateTemplate(scene);
            plate.SetLayer(root.Layer());
            plate.GetTransform().SetParent(&content.GetTransform(), false);
            // Centres the plate in the 72-unit square at the left end: -140 + 36 = -104.
            plate.GetTransform().SetLocalPosition({-Width * 0.5f + Height * 0.5f, 0.0f, 0.0f});
            // Scaling 100 units down to 60 gives 0.6, leaving 6 units free above and below.
            const float plateScale = Badge / NumberPlateSize;
            plate.GetTransform().SetLocalScale({plateScale, plateScale, plateScale});

            const float nameLeft = -Width * 0.5f + Height;
            // The name runs from -68 to 132, so 200 units wide and centred at 32, stopping 8 units
            // short of the panel's right edge.
            const float nameWidth = Width - Height - 8.0f;
            GameObject& name = Child(scene, content.GetTransform(), "Nickname", {nameWidth, Height},
                                     {nameLeft + nameWidth * 0.5f, 0.0f, 0.0f});
            Text& nickname = name.AddComponent<Text>();
            nickname.SetFont(Font::Find(LabelFontPath));
            nickname.SetFontSize(32.0f);
            nickname.SetAlignment(TextAnchor::MiddleLeft);
            nickname.SetBestFit(true, 16.0f); // long names shrink to stay on the panel
            nickname.SetColor(Color::White());
            nickname.SetOutline(true, {0.0f, 0.0f, 0.0f, 0.8f}, {1.5f, 1.5f});
            // The content is switched off rather than the root, which carries the view and
            // presenter and stays active.
            content.SetActive(false);

            UserProfileView& view = root.AddComponent<UserProfileView>();
            view.SetWidgets(&content, &nickname, plate.GetComponent<AvatarPresenter>());
            root.AddComponent<UserProfilePresenter>();
            return root;
        });
}
