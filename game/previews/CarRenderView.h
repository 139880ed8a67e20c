#pragma once

#include "game/previews/ICarRenderView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/EventHandlers.h"
#include "runtime/ui/Image.h"

// The image of a car picture. While interactable it takes pointer hits, and a drag across it is
// raised as OnDrag: sensitivity × pointer delta, in reference units (1920 wide).
class CarRenderView : public Runtime::Component, public ICarRenderView, public Runtime::UI::IDragHandler
{
public:
    explicit CarRenderView(Runtime::UI::Image* rawImage = nullptr, bool interactable = true,
                           float dragSensitivity = 0.3f)
        : _rawImage(rawImage), _interactable(interactable), _dragSensitivity(dragSensitivity)
    {
    }

    void Awake() override;

    void SetCarTexture(std::shared_ptr<Runtime::Texture> texture) override;
    Runtime::Event<Runtime::Vector2>& OnDrag() override { return _onDrag; }
    void OnDrag(Runtime::UI::PointerEventData& data) override;

    Runtime::UI::Image* RawImage() const { return _rawImage.Get(); }

private:
    Runtime::Ref<Runtime::UI::Image> _rawImage;
    bool _interactable;
    float _dragSensitivity;
    Runtime::Event<Runtime::Vector2> _onDrag;
};
