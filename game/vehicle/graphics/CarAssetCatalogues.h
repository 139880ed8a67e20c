#pragma once

#include "game/models/catalogues/CarCatalogs.h"

#include <functional>
#include <memory>

namespace Runtime
{
class GameObject;
class Scene;
struct Sprite;
} // namespace Runtime

// A template of a car part (a car model, a roof item, the number plate): builds its object tree in
// the scene and returns the root. Empty means none.
using ModelTemplate = std::function<Runtime::GameObject&(Runtime::Scene&)>;

// Car models by the skins' CarTemplateID.
using CarModelCatalogue = Montaro::Models::Catalogues::CarCatalog<ModelTemplate>;
// Decal pictures by the decals' StorageID (0 none, 1 the racing number).
using CarDecalSpriteCatalogue =
    Montaro::Models::Catalogues::CarDecalCatalogue<std::shared_ptr<Runtime::Sprite>>;
// Roof items by the roof items' StorageID (0 none).
using CarRoofModelCatalogue = Montaro::Models::Catalogues::CarRoofDecorationCatalogue<ModelTemplate>;
