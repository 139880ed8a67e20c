/*
 * Swaps the car model under its parent and forwards looks to the setters found on that model.
 * SetPrefab replaces the model and looks the setters up anew, so colours, decal and roof item must
 * be applied again after it. While a setter is absent, its calls do nothing.
 */
#include "game/vehicle/graphics/CarObjectView.h"

#include "game/models/application/UserAvatar.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"

void CarObjectView::SetUserAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> userAvatar)
{
    // Only stored here; the decal setter receives it at the next SetDecal.
    _userAvatar = std::move(userAvatar);
}

void CarObjectView::SetPrefab(const ModelTemplate& car)
{
    if (!car)
    {
        Runtime::Log::Error("CarObjectView: no car model to show; the current one stays");
        return;
    }
    if (Runtime::GameObject* old = _car.Get())
    {
        // Inactive at once, so nothing finds it under the view before it goes at the end of the frame.
        old->SetActive(false);
        Runtime::Destroy(*old);
    }
    Runtime::Transform* parent = CarParent ? CarParent.Get() : &GetTransform();
    Runtime::Scene& scene = GetGameObject().GetScene();
    Runtime::GameObject& model = Runtime::Instantiate([&]() -> Runtime::GameObject& { return car(scene); });
    model.GetTransform().SetParent(parent, false);
    _car = model;
    // These references must follow the model, or later calls would go to the old model's setters.
    // The roof setter is sought on the model's root object only, the other two in its children as
    // well.
    _colorSetter = model.GetComponentInChildren<CarColorSetter>();
    _decalSetter = model.GetComponentInChildren<CarDecalSetter>();
    _roofDecorationSetter = model.GetComponent<CarRoofDecorationSetter>();
}

void CarObjectView::SetColor(Runtime::Color colorPrimary, Runtime::Color colorSecondary,
                             Runtime::Color colorTertiary)
{
    if (CarColorSetter* setter = _colorSetter.Get())
        setter->SetColor(colorPrimary, colorSecondary, colorTertiary);
}

void CarObjectView::SetDecal(int decalId, int decalPositionsVariantId)
{
    CarDecalSetter* setter = _decalSetter.Get();
    if (!setter)
        return;
    // A new model brings a new setter, so the number prefab and avatar are handed over each time,
    // ahead of the decal.
    setter->SetNumberPrefab(_numberPrefab);
    setter->SetUserAvatar(_userAvatar);
    setter->SetDecal(decalId, decalPositionsVariantId);
}

void CarObjectView::SetRoofDecoration(int roofDecorationID, int roofDecorationPositionsVariantID)
{
    if (CarRoofDecorationSetter* setter = _roofDecorationSetter.Get())
        setter->SetRoofDecoration(roofDecorationID, roofDecorationPositionsVariantID);
}
