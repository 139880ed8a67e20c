#pragma once

#include "game/vehicle/graphics/CarColorSetter.h"
#include "game/vehicle/graphics/CarDecalSetter.h"
#include "game/vehicle/graphics/CarRoofDecorationSetter.h"
#include "game/vehicle/graphics/ICarObjectView.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

#include <memory>

// Holds a car's visible model under CarParent and hands colours, decal and roof item to the setters
// the model carries.
class CarObjectView : public Runtime::Component, public ICarObjectView
{
public:
    // Null: under this object.
    explicit CarObjectView(Runtime::Transform* carParent = nullptr, ModelTemplate numberPrefab = {})
        : CarParent(carParent), _numberPrefab(std::move(numberPrefab))
    {
    }

    void SetUserAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> userAvatar) override;
    // An empty template logs an error and keeps the model shown.
    void SetPrefab(const ModelTemplate& car) override;
    void SetColor(Runtime::Color colorPrimary, Runtime::Color colorSecondary,
                  Runtime::Color colorTertiary) override;
    void SetDecal(int decalId, int decalPositionsVariantId) override;
    void SetRoofDecoration(int roofDecorationID, int roofDecorationPositionsVariantID) override;

    void SetNumberPrefab(ModelTemplate numberPrefab) { _numberPrefab = std::move(numberPrefab); }
    Runtime::GameObject* Car() const { return _car.Get(); }

    Runtime::Ref<Runtime::Transform> CarParent;

private:
    ModelTemplate _numberPrefab;
    std::shared_ptr<Montaro::Models::Application::UserAvatar> _userAvatar;
    Runtime::Ref<Runtime::GameObject> _car;
    Runtime::Ref<CarColorSetter> _colorSetter;
    Runtime::Ref<CarDecalSetter> _decalSetter;
    Runtime::Ref<CarRoofDecorationSetter> _roofDecorationSetter;
};
