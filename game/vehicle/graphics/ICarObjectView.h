/*
 * Declares pure virtual setters only, so the presenter can drive a car without knowing how it is
 * built or painted. UserAvatar is just forward declared, which is enough for a shared_ptr
 * parameter and spares includers its header.
 */
#pragma once

#include "game/vehicle/graphics/CarAssetCatalogues.h"
#include "runtime/math/Color.h"

#include <memory>

namespace Montaro::Models::Application
{
class UserAvatar;
}

// What the car presenter drives: the visible model, its colours, decal and roof item.
class ICarObjectView
{
public:
    virtual ~ICarObjectView() = default;

    virtual void SetUserAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> userAvatar) = 0;
    virtual void SetPrefab(const ModelTemplate& car) = 0;
    virtual void SetColor(Runtime::Color colorPrimary, Runtime::Color colorSecondary,
                          Runtime::Color colorTertiary) = 0;
    virtual void SetDecal(int decalId, int decalPositionsVariantId) = 0;
    virtual void SetRoofDecoration(int roofDecorationID, int roofDecorationPositionsVariantID) = 0;
};
