/*
 * Fills and empties one decal spot. A picture becomes a sprite renderer on the spot's own object,
 * a number becomes a child canvas that holds the plate, and each is kept in a reference so that
 * Clear can take it down. The Show methods don't clear first: call Clear before showing again,
 * because a new reference replaces the old one and the earlier decal could no longer be reached
 * through it.
 */
#include "game/vehicle/graphics/CarDecalSpawner.h"

#include "game/menus/AvatarPresenter.h"
#include "game/vehicle/graphics/CarPartLayer.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Canvas.h"

namespace
{
// The plate is laid out in UI units; a hundred of them make a metre on the car.
const Runtime::Vector3 CanvasScale{-0.01f, 0.01f, 0.01f};

void ResetLocal(Runtime::Transform& t, Runtime::Vector3 scale)
{
    t.SetLocalPosition(Runtime::Vector3::Zero());
    t.SetLocalRotation(Runtime::Quaternion::Identity());
    t.SetLocalScale(scale);
}
} // namespace

void CarDecalSpawner::Clear()
{
    if (Runtime::SpriteRenderer* sprite = _mySpriteRenderer.Get())
    {
        sprite->SetEnabled(false);
        Runtime::Destroy(*sprite);
    }
    // Dropped at once, so that SpriteRenderer() returns null even while the destroyed renderer
    // still waits for removal.
    _mySpriteRenderer.Reset();
    if (Runtime::GameObject* canvas = _myCanvasParent.Get())
    {
        if (AvatarPresenter* avatar = canvas->GetComponentInChildren<AvatarPresenter>(true))
            avatar->ClearData();
        // Hidden now, gone at the end of the frame.
        canvas->SetActive(false);
        Runtime::Destroy(*canvas);
    }
    _myCanvasParent.Reset();
}

void CarDecalSpawner::ShowSprite(std::shared_ptr<Runtime::Sprite> sprite)
{
    Runtime::SpriteRenderer& renderer =
        GetGameObject().AddComponent<Runtime::SpriteRenderer>(std::move(sprite));
    renderer.SetFlipX(true);
    _mySpriteRenderer = renderer;
}

void CarDecalSpawner::ShowNumber(const ModelTemplate& numberPrefab,
                                 const std::shared_ptr<Montaro::Models::Application::UserAvatar>& avatar)
{
    Runtime::Scene& scene = GetGameObject().GetScene();
    Runtime::GameObject& canvas = scene.CreateGameObject("CanvasParent");
    canvas.GetTransform().SetParent(&GetTransform(), false);
    // On an unscaled car a plate 50 units wide comes out 0.5 m wide; the negative x mirrors it, as
    // SetFlipX does for a picture.
    ResetLocal(canvas.GetTransform(), CanvasScale);
    canvas.AddComponent<Runtime::UI::Canvas>();
    _myCanvasParent = canvas;
    // An empty template leaves a bare canvas, which Clear removes like a filled one.
    if (numberPrefab)
    {
        Runtime::GameObject& plate =
            Runtime::Instantiate([&]() -> Runtime::GameObject& { return numberPrefab(scene); });
        plate.GetTransform().SetParent(&canvas.GetTransform(), false);
        ResetLocal(plate.GetTransform(), Runtime::Vector3::One());
        // No avatar: the plate stays empty.
        if (AvatarPresenter* presenter = plate.GetComponentInChildren<AvatarPresenter>(true))
            presenter->SetData(avatar);
    }
    PutOnCarLayer(canvas);
}
