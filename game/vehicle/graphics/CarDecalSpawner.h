#pragma once

#include "game/vehicle/graphics/CarAssetCatalogues.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/render/SpriteRenderer.h"

#include <memory>

namespace Montaro::Models::Application
{
class UserAvatar;
}

// One spot on a car's body where a decal goes. Its forward axis points out of the body, so the
// picture is seen from behind and is shown flipped horizontally.
class CarDecalSpawner : public Runtime::Component
{
public:
    // Removes the picture or the number plate (the plate's avatar presenter lets go first).
    void Clear();
    void ShowSprite(std::shared_ptr<Runtime::Sprite> sprite);
    // The racing number: "CanvasParent" with the plate inside, showing `avatar` (none: empty).
    void ShowNumber(const ModelTemplate& numberPrefab,
                    const std::shared_ptr<Montaro::Models::Application::UserAvatar>& avatar);

    Runtime::SpriteRenderer* SpriteRenderer() const { return _mySpriteRenderer.Get(); }
    Runtime::GameObject* CanvasParent() const { return _myCanvasParent.Get(); }

private:
    Runtime::Ref<Runtime::SpriteRenderer> _mySpriteRenderer;
    Runtime::Ref<Runtime::GameObject> _myCanvasParent;
};
