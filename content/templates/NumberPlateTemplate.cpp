/*
 * Assembles a square badge from a background image and a number text, both children of one canvas
 * root. The view on the root is given these widgets, and the presenter beside it is given the
 * background and font catalogues. Code holding the root can therefore reach the presenter with
 * GetComponent, as the ghost's name badge does.
 */
#include "content/templates/NumberPlateTemplate.h"

#include "content/ui/AvatarBackgrounds.h"
#include "content/ui/AvatarFonts.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/AvatarTextSizeSetter.h"
#include "game/menus/AvatarView.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

using namespace Runtime;
using namespace Runtime::UI;

namespace
{
GameObject& Build(Scene& scene)
{
    GameObject& root = scene.CreateGameObject("NumberPlate");
    root.AddComponent<RectTransform>(Vector2{NumberPlateSize, NumberPlateSize});
    root.AddComponent<Canvas>();

    GameObject& background = scene.CreateGameObject("Background");
    background.GetTransform().SetParent(&root.GetTransform(), false);
    background.AddComponent<RectTransform>(Vector2{NumberPlateSize, NumberPlateSize});
    Image& image = background.AddComponent<Image>();
    // The catalogue's MissingObject sprite is the picture shown before an avatar is set. The
    // catalogue is dereferenced here without a check, so it must be available by now.
    image.SetSprite(AvatarBackgroundCatalog()->MissingObject());

    GameObject& number = scene.CreateGameObject("Number");
    number.GetTransform().SetParent(&root.GetTransform(), false);
    // At 92 of 100 units, the text box keeps 4 units clear on each side.
    number.AddComponent<RectTransform>(Vector2{NumberPlateSize * 0.92f, NumberPlateSize * 0.92f});
    Text& text = number.AddComponent<Text>();
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetFont(Font::Find(LabelFontPath));
    AvatarTextSizeSetter& sizeSetter = number.AddComponent<AvatarTextSizeSetter>();

    AvatarView& view = root.AddComponent<AvatarView>();
    view.SetWidgets(&text, &image, &sizeSetter);
    AvatarPresenter& presenter = root.AddComponent<AvatarPresenter>();
    presenter.SetCatalogues(AvatarBackgroundCatalog(), AvatarFontPresetsAsset());
    return root;
}
} // namespace

GameObject& NumberPlateTemplate(Scene& scene)
{
    return Instantiate([&]() -> GameObject& { return Build(scene); });
}
