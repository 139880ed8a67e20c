/*
 * Gives the tips presenter an interface for showing a sprite, and implements it with a single
 * image widget.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "runtime/core/Ref.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"

#include <memory>

class ILoadingTipsView
{
public:
    virtual ~ILoadingTipsView() = default;
    virtual void SetTipImage(std::shared_ptr<Runtime::Sprite> sprite) = 0;
};

// The tip picture of the loading screen.
class LoadingTipsView : public Hollowpine::Core::Architecture::View, public ILoadingTipsView
{
public:
    Runtime::Ref<Runtime::UI::Image> _tipImage;

    void SetTipImage(std::shared_ptr<Runtime::Sprite> sprite) override
    {
        // Without an image the sprite is dropped; it is not kept for an image assigned later.
        if (_tipImage)
            _tipImage->SetSprite(std::move(sprite));
    }
};
