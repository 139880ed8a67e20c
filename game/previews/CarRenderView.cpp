/*
 * Shows a car picture in a UI image and turns pointer drags across it into scaled drag events.
 * Awake settles the image and whether it takes pointer hits.
 */
#include "game/previews/CarRenderView.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Screen.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/EventData.h"
#include "runtime/ui/Image.h"

using namespace Runtime;

void CarRenderView::Awake()
{
    if (!_rawImage)
        _rawImage = GetGameObject().GetComponent<UI::Image>();
    if (UI::Image* image = _rawImage.Get())
        image->SetRaycastTarget(_interactable);
}

void CarRenderView::SetCarTexture(std::shared_ptr<Texture> texture)
{
    UI::Image* image = _rawImage.Get();
    if (!image)
        return;
    // Called after every render: a texture already shown only changed its pixels.
    const std::shared_ptr<Sprite>& shown = image->GetSprite();
    if (shown && shown->texture == texture)
        return;
    image->SetSprite(texture ? Sprite::Create(std::move(texture)) : nullptr);
}

void CarRenderView::OnDrag(UI::PointerEventData& data)
{
    if (!_interactable)
        return;
    // Makes a drag over the same share of the screen give the same value: at 3840 pixels wide the
    // scale is 2, so a 20 pixel delta at sensitivity 0.3 raises 3.
    const float screenScale = static_cast<float>(Screen::Width()) / 1920.0f;
    _onDrag.Raise(data.delta * _dragSensitivity / screenScale);
}
