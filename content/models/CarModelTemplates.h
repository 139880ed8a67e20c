#pragma once

#include "game/vehicle/graphics/CarAssetCatalogues.h"

#include <memory>

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime

// The car model catalogue: one template per CarTemplateID. A model is CarModels' body (mesh, colour
// setter, brake lights, thrusters, blob shadow) with its decal and roof spots:
//   decal variant 0 "Doors" (one spot on each flank), variant 1 "Bonnet" (one spot, or one each
//   side of a scoop); roof variant 0 "Roof" (the middle of the cabin roof).
std::shared_ptr<const CarModelCatalogue> CarModelTemplates();
Runtime::GameObject& BuildCarModel(Runtime::Scene& scene, int carTemplateID);
