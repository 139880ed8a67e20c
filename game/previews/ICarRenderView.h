#pragma once

#include "runtime/core/Event.h"
#include "runtime/math/Vector2.h"
#include "runtime/render/Texture.h"

#include <memory>

// What a car picture's presenter drives: the image showing the texture, and the user's drags on it.
class ICarRenderView
{
public:
    virtual ~ICarRenderView() = default;

    virtual void SetCarTexture(std::shared_ptr<Runtime::Texture> texture) = 0;
    // Drags already scaled to degrees-per-unit and to the screen.
    virtual Runtime::Event<Runtime::Vector2>& OnDrag() = 0;
};
